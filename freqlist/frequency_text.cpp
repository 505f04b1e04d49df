/*
 * Turns typed text or a value in MHz into fixed-width digits and packed bytes for the radio, and
 * reply bytes back into MHz. Digits are picked by position from a zero-padded text, so nothing is
 * rounded on that way. Slot numbers and digit pairs share one lenient number reader, which yields
 * 0 where no number starts.
 */
#include "freqlist/frequency_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ft980/bcd.h"
#include "ft980/status_block.h"

namespace freqlist {

std::string FrequencyTextFromTyped(std::string_view typed) {
  std::string t(typed);
  if (t.find('.') == std::string::npos) t += '.';
  // The zeros guarantee three characters before the point and five after it: "14.2" becomes
  // "00014.200000", cut to "014.20000".
  const std::string u = "000" + t + "00000";
  const size_t p = u.rfind('.');
  return u.substr(p - 3, 3) + "." + u.substr(p + 1, 5);
}

std::string DigitsOfFrequencyText(std::string_view frequencyText) {
  std::string_view first = frequencyText.substr(0, 3);
  std::string_view last = frequencyText.substr(frequencyText.size() > 5 ? frequencyText.size() - 5 : 0);
  return std::string(first) + std::string(last);
}

std::string DigitsOfFrequency(double mhz) {
  // The shortest decimal text that reads back as the same value, so that a
  // typed 29.99998 is sent as typed.
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, std::fabs(mhz), std::chars_format::fixed);
  // A value too long for the buffer in fixed notation, such as 1e100, gives zeros.
  if (ec != std::errc()) return "00000000";
  return DigitsOfFrequencyText(
      FrequencyTextFromTyped(std::string_view(text, static_cast<size_t>(end - text))));
}

std::optional<std::array<uint8_t, 4>> PackDigits(std::string_view digits) {
  std::array<uint8_t, 4> packed{};
  for (size_t i = 0; i < packed.size(); ++i) {
    // Pairs missing at the end are empty and count as 0. Letters do too, so a two-character pair
    // is refused only when negative, like "-5".
    const std::string_view pair = 2 * i < digits.size() ? digits.substr(2 * i, 2) : std::string_view();
    const double value = std::round(NumericValue(pair));
    if (value < 0 || value > 99) return std::nullopt;
    packed[i] = ft980::BcdByte(static_cast<int>(value));
  }
  return packed;
}

double NumericValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign is taken off here because from_chars accepts no leading plus.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The longest start that is a number: digits, a point, digits, then an
  // exponent only when digits follow it.
  const size_t start = i;
  auto digits = [&](size_t& at) {
    size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from;
  };
  size_t mantissa = digits(i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits(i);
  }
  // Digits on either side of the point suffice: ".5" and "7." are numbers, "." is not.
  if (mantissa == 0) return 0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t at = i + 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (digits(at) > 0) end = at;
  }
  double value = 0;
  // On overflow from_chars leaves value untouched, so "1e999" gives 0.
  std::from_chars(text.data() + start, text.data() + end, value);
  if (!std::isfinite(value)) return 0;
  return negative ? -value : value;
}

int WholeNumber(std::string_view text) {
  // Far beyond any slot, and still an int.
  constexpr double kLimit = 1e6;
  const double value = std::round(NumericValue(text));
  // Limiting comes before the cast, as converting a double outside the range of int is undefined.
  return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, value)));
}

std::optional<double> FrequencyOfReply(const std::vector<uint8_t>& reply) {
  const size_t length = reply.size();
  if (length != 5 && length != 22 && length != ft980::kStatusLength) return std::nullopt;
  // Status position p is the p-th byte from the end.
  ft980::Bcd4Freq freq{};
  for (size_t i = 0; i < freq.size(); ++i) {
    freq[i] = reply[length - static_cast<size_t>(ft980::status::kOperatingFreq.position) - i];
  }
  // The packed digits count 10 Hz units: 1420000 becomes 14.2 MHz.
  return ft980::UnitsFromBcd(freq) / 100000.0;
}

std::string CornerText(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%9.5f", mhz);
  return text;
}

}  // namespace freqlist
