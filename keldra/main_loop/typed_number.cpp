#include "keldra/main_loop/typed_number.h"

#include <algorithm>
#include <cmath>

#include "keldra/store/statement_line.h"

namespace keldra {

namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The first "K" or else the first "M" taken out of the line: its unit.
double TakeUnit(std::string& line) {
  for (const auto& [letter, unit] : {std::pair{'K', 1e3}, std::pair{'M', 1e6}}) {
    if (const size_t at = line.find(letter); at != std::string::npos) {
      line.erase(at, 1);
      return unit;
    }
  }
  return 1;
}

// The frequencies a typed frequency may name, in hertz: 5 to 8 digits.
constexpr double kLowestHz = 10'000;
constexpr double kHighestHz = 99'999'999;
// Further than any frequency of 8 digits in 10 Hz units can step.
constexpr double kBeyondEveryStep = 1e10;

}  // namespace

void StripLeadingLetters(std::string& line) {
  const auto first = std::find_if(line.begin(), line.end(), [](char c) { return !IsLetter(c); });
  line.erase(line.begin(), first);
}

TypedNumber ParseTypedNumber(std::string& line, bool formatAsFrequency) {
  line = WithoutBlanks(line);
  const double unit = TakeUnit(line);
  const std::optional<double> number = ParseDecimal(line);
  if (!number) return {.error = true};
  const double value = *number * unit;
  if (formatAsFrequency) {
    const double hz = std::round(value);
    if (hz < kLowestHz || hz > kHighestHz) {
      line.clear();
    } else {
      // Nine digits of hertz, the last dropped: 8 digits of 10 Hz units.
      std::string digits = std::to_string(static_cast<int64_t>(hz) / 10);
      line = std::string(8 - digits.size(), '0') + digits;
    }
  }
  return {.error = false, .value = value};
}

std::optional<int> RoundedWithin(double value, int low, int high) {
  const double rounded = std::round(value);
  if (!(rounded >= low && rounded <= high)) return std::nullopt;
  return static_cast<int>(rounded);
}

int64_t TypedStepUnits(std::string line) {
  const bool up = line.rfind("UP ", 0) == 0;
  const double unit = TakeUnit(line);
  line = WithoutBlanks(line);
  std::optional<double> amount;
  while (!amount && !line.empty()) {
    line.erase(0, 1);
    amount = ParseDecimal(line);
  }
  if (!amount) return 0;
  // Whole hertz first, so that 0.29K is 290 Hz and not a hair less.
  double units = std::trunc(std::round(*amount * unit) / 10);
  if (!up) units = -units;
  units = std::clamp(units, -kBeyondEveryStep, kBeyondEveryStep);
  return static_cast<int64_t>(units);
}

}  // namespace keldra
