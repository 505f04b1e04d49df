/*
 * Converts frequencies between packed BCD, two digits a byte with the highest first, and digit
 * text; the display form is built on FreqTextOf, so it lacks the leading BCD digit too.
 */
#include "keldra/link/frequency_text.h"

namespace keldra {

std::string FreqTextOf(const Bcd4Freq& freq) {
  return BcdDigits(freq).substr(1);
}

Bcd4Freq BcdFromFreqText(std::string_view text) {
  std::string digits(text);
  while (digits.size() < 8) digits.insert(digits.begin(), '0');
  Bcd4Freq freq{};
  for (int i = 0; i < 4; ++i) {
    // A character that is no digit counts as 0: "1425000" is padded to "01425000" and packs as 01
    // 42 50 00.
    auto nibble = [](char c) { return static_cast<uint8_t>(c >= '0' && c <= '9' ? c - '0' : 0); };
    freq[i] = static_cast<uint8_t>(nibble(digits[2 * i]) << 4 | nibble(digits[2 * i + 1]));
  }
  return freq;
}

std::string FreqDisplayText(const Bcd4Freq& bcd) {
  const std::string digits = FreqTextOf(bcd);  // 7 digits, tens of MHz first
  std::string text;
  text += digits[0] == '0' ? ' ' : digits[0];
  text += digits[1];
  text += '.';
  text += digits.substr(2, 3);
  text += '.';
  text += digits.substr(5, 2);
  text += '0';
  return text;
}

}  // namespace keldra
