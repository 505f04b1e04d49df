/*
 * Converts kHz texts to the radio's digits and to MHz for display.
 */
#include "rigmenu/frequency_text.h"

#include <algorithm>
#include <cstdio>

namespace rigmenu {

namespace {
bool AllDigits(std::string_view text) {
  // all_of is true for an empty text, hence the separate test.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::optional<std::string> FrequencyDigits(std::string_view answer) {
  if (!AllDigits(answer)) return std::nullopt;
  switch (answer.size()) {
    // Two zeros at the end turn kHz into 10 Hz units; those in front fill up to eight digits.
    case 3: return "000" + std::string(answer) + "00";
    case 4: return "00" + std::string(answer) + "00";
    case 5: return "0" + std::string(answer) + "00";
    case 8: return std::string(answer);
    default: return std::nullopt;
  }
}

std::string MegahertzText(std::string_view kHz) {
  int value = 0;
  // Expects digits only.
  for (char c : kHz) value = value * 10 + (c - '0');
  char text[16];
  std::snprintf(text, sizeof text, "%2d.%03d", value / 1000 % 100, value % 1000);
  return text;
}

}  // namespace rigmenu
