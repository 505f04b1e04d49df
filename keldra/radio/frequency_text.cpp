/*
 * Converts between packed BCD, digit text and counts of 10 Hz units, with Bcd4Freq as the form in
 * the middle. Bad input raises no error: a nibble above 9 is taken modulo 10, and a character that
 * is not a digit counts as 0.
 */
#include "keldra/radio/frequency_text.h"

namespace keldra {

std::string BcdDigits(const Bcd4Freq& freq) {
  std::string digits;
  for (uint8_t byte : freq) {
    digits += static_cast<char>('0' + (byte >> 4) % 10);
    digits += static_cast<char>('0' + (byte & 0x0F) % 10);
  }
  return digits;
}

std::string FreqTextOf(const Bcd4Freq& freq) {
  return BcdDigits(freq).substr(1);
}

Bcd4Freq BcdFromFreqText(std::string_view text) {
  // Padding on the left completes the pairs: 1425000 becomes 01425000, then 01 42 50 00. Digits
  // after the eighth are ignored.
  std::string digits(text);
  while (digits.size() < 8) digits.insert(digits.begin(), '0');
  Bcd4Freq freq{};
  for (int i = 0; i < 4; ++i) {
    auto nibble = [](char c) { return static_cast<uint8_t>(c >= '0' && c <= '9' ? c - '0' : 0); };
    freq[i] = static_cast<uint8_t>(nibble(digits[2 * i]) << 4 | nibble(digits[2 * i + 1]));
  }
  return freq;
}

Bcd4Freq BcdFromUnits(uint32_t freq10Hz) {
  Bcd4Freq freq{};
  for (int i = 3; i >= 0; --i) {
    uint8_t low = freq10Hz % 10;
    freq10Hz /= 10;
    uint8_t high = freq10Hz % 10;
    freq10Hz /= 10;
    freq[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return freq;
}

uint32_t UnitsFromBcd(const Bcd4Freq& freq) {
  uint32_t units = 0;
  for (uint8_t byte : freq) units = units * 100 + (byte >> 4) % 10 * 10 + (byte & 0x0F) % 10;
  return units;
}

std::string FreqDisplayText(const Bcd4Freq& bcd) {
  // For example, 0705000 becomes " 7.050.000", the blank keeping the width at ten characters.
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
