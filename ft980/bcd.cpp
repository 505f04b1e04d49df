/*
 * Turns packed BCD frequencies into digit text or a number, and digit text back into BCD.
 */
#include "ft980/bcd.h"

namespace ft980 {

std::string BcdDigits(const Bcd4Freq& freq) {
  std::string digits;
  for (uint8_t byte : freq) {
    digits += static_cast<char>('0' + (byte >> 4) % 10);
    digits += static_cast<char>('0' + (byte & 0x0F) % 10);
  }
  return digits;
}

uint32_t UnitsFromBcd(const Bcd4Freq& freq) {
  uint32_t units = 0;
  // Bytes 01 42 50 00 accumulate as 1, 142, 14250, 1425000.
  for (uint8_t byte : freq) units = units * 100 + (byte >> 4) % 10 * 10 + (byte & 0x0F) % 10;
  return units;
}

std::optional<Bcd4Freq> BcdFromDigits(std::string_view digits) {
  if (digits.size() != 8) return std::nullopt;
  Bcd4Freq freq{};
  for (int i = 0; i < 8; ++i) {
    const char c = digits[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return std::nullopt;
    // The second digit of a pair pushes the first into the high half: '1', '4' gives 0x01, then
    // 0x14.
    freq[i / 2] = static_cast<uint8_t>(freq[i / 2] << 4 | (c - '0'));
  }
  return freq;
}

}  // namespace ft980
