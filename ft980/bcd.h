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
Bcd4Freq BcdFromUnits(uint32_t freq10Hz);
uint32_t UnitsFromBcd(const Bcd4Freq& freq);
// Eight decimal digits, each pair one byte; nullopt for anything else.
std::optional<Bcd4Freq> BcdFromDigits(std::string_view digits);

}  // namespace ft980
