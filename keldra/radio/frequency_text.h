// Frequencies as the radio and the program write them: the Bcd4Freq of the
// status block and the CAT frames, its digits, the 7-digit FreqText in
// 10 Hz units, a count of 10 Hz units, and the display form dd.ddd.ddd.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keldra {

// 8 packed BCD digits, most significant pair first, in 10 Hz units.
using Bcd4Freq = std::array<uint8_t, 4>;

std::string BcdDigits(const Bcd4Freq& freq);          // 8 digits
std::string FreqTextOf(const Bcd4Freq& freq);         // 7 digits (the first BCD digit dropped)
Bcd4Freq BcdFromFreqText(std::string_view freqText);  // 7 (or 8) digits
Bcd4Freq BcdFromUnits(uint32_t freq10Hz);
uint32_t UnitsFromBcd(const Bcd4Freq& freq);  // units of 10 Hz
// The display form dd.ddd.ddd: tens of MHz blank when 0, the last digit
// always 0 (the radio's 10 Hz digit is not shown).
std::string FreqDisplayText(const Bcd4Freq& freq);

}  // namespace keldra
