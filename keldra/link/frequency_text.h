// Frequencies as the program writes them: the 7-digit FreqText in 10 Hz
// units and the display form dd.ddd.ddd, beside the radio's Bcd4Freq.
#pragma once

#include <string>
#include <string_view>

#include "keldra/link/cat_line.h"

namespace keldra {

std::string FreqTextOf(const Bcd4Freq& freq);         // 7 digits (the first BCD digit dropped)
Bcd4Freq BcdFromFreqText(std::string_view freqText);  // 7 (or 8) digits
// The display form dd.ddd.ddd: tens of MHz blank when 0, the last digit
// always 0 (the radio's 10 Hz digit is not shown).
std::string FreqDisplayText(const Bcd4Freq& freq);

}  // namespace keldra
