// Frequencies as the FT-980 takes and reports them: a Bcd4Freq is 8 packed
// BCD digits, most significant pair first, in 10 Hz units (01 42 50 00 is
// 14.250 00 MHz).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ft980 {

using Bcd4Freq = std::array<uint8_t, 4>;

// n (0-99) as one packed byte, tens in the high half.
constexpr uint8_t BcdByte(int n) {
  return static_cast<uint8_t>((n / 10) << 4 | n % 10);
}

// The 8 digits of a Bcd4Freq; a nibble above 9 reads as its value less 10.
std::string BcdDigits(const Bcd4Freq& freq);
// A count of 10 Hz units (the lowest 8 decimal digits of it).
constexpr Bcd4Freq BcdFromUnits(uint32_t freq10Hz) {
  Bcd4Freq freq{};
  for (int i = 3; i >= 0; --i) {
    const uint32_t low = freq10Hz % 10;
    freq10Hz /= 10;
    const uint32_t high = freq10Hz % 10;
    freq10Hz /= 10;
    freq[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return freq;
}
uint32_t UnitsFromBcd(const Bcd4Freq& freq);
// Eight decimal digits, each pair one byte; nullopt for anything else.
std::optional<Bcd4Freq> BcdFromDigits(std::string_view digits);

}  // namespace ft980
