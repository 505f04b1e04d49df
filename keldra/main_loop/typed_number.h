// The numbers of typed commands: a decimal number as the operator types it,
// with a K (kHz) or M (MHz) unit, as a frequency in 10 Hz units, as a
// channel or a filter setting, and as the amount of a typed step. Only
// decimal numbers are taken (ParseDecimal: "NAN", "INF", hex and exponents
// are not numbers), and every range is checked before a value becomes an
// integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace keldra {

// Removes the letters (A-Z, a-z) at the front of the line.
void StripLeadingLetters(std::string& line);

struct TypedNumber {
  bool error = false;  // the text was not a number
  double value = 0;    // with its unit applied
};

// Every blank removed; the first "K" (x 1000) or else the first "M"
// (x 1000000) is the unit and goes. With formatAsFrequency the line
// becomes the frequency as 8 digits in 10 Hz units (the hertz rounded,
// 10 kHz to 99 999 990 Hz), or empty for a number outside that range
// (MessageCode 44 for the caller). A text that is no number leaves error
// set and the line as the blanks and the unit left it.
TypedNumber ParseTypedNumber(std::string& line, bool formatAsFrequency);

// The value rounded to a whole number when it lies in [low, high] once
// rounded; none otherwise.
std::optional<int> RoundedWithin(double value, int low, int high);

// The amount of a typed step ("UP 10K", "DN 100", "UP 1.5K") in 10 Hz
// units, negative unless the line starts with "UP ": the unit noted and
// removed, the blanks removed, then characters taken off the front until a
// number remains. 0 when no number remains or the step is below 10 Hz;
// an amount beyond every frequency keeps its sign, so the step refuses it.
int64_t TypedStepUnits(std::string line);

}  // namespace keldra
