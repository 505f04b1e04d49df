// Frequencies as freqlist writes, sends and shows them.
//
//   typed "14.2"           -> frequency text "014.20000" (MHz, 10 Hz last)
//   frequency text         -> 8 digits "01420000" (10 Hz units)
//   8 digits               -> packed pairs 01 42 00 00 for the frequency frame
//   reply bytes            -> currentFrequency 14.2 (MHz), shown "  14.20000"
//
// Texts are cut, never rounded, to 10 Hz.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace freqlist {

// The frequency text of a typed text: without a point it is whole
// megahertz; only the last three digits before the point and the first
// five after it stay ("1234.5" gives "234.50000"). Not checked further.
std::string FrequencyTextFromTyped(std::string_view typed);

// The 8 digits of a frequency text: its first 3 and its last 5 characters.
std::string DigitsOfFrequencyText(std::string_view frequencyText);
// The 8 digits of a frequency in MHz, written as a decimal text first.
std::string DigitsOfFrequency(double mhz);

// Each pair of characters of the digits, read as a number, as one packed
// byte, most significant pair first; nullopt when a pair is no number 0-99.
std::optional<std::array<uint8_t, 4>> PackDigits(std::string_view digits);

// The numeric value at the start of a text, as a BASIC VAL reads it: blanks,
// a sign, digits, a point and an exponent; 0 when there is no number.
double NumericValue(std::string_view text);
// The value rounded to a whole number (slot numbers).
int WholeNumber(std::string_view text);

// The operating frequency in a reply of 5, 22 or 148 bytes (received
// order): status positions 2-5, the four bytes before the last one, most
// significant nearest the end. nullopt for any other length.
std::optional<double> FrequencyOfReply(const std::vector<uint8_t>& reply);

// "###.#####": 3 integer places right-aligned and 5 decimals; 0 is
// "  0.00000".
std::string CornerText(double mhz);

}  // namespace freqlist
