#include "keldra/main_loop/typed_number.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

// A real number as the operator types one: a decimal, and an exponent
// after an "E" if any ("1E3", "2.5E-1"); never NAN, INF or hex, and only
// a finite value.
std::optional<double> ParseReal(std::string_view text) {
  const size_t e = text.find('E');
  const std::optional<double> mantissa = ParseDecimal(text.substr(0, e));
  if (!mantissa || e == std::string_view::npos) return mantissa;
  std::string_view exponent = text.substr(e + 1);
  const bool negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
  // Three digits reach past any number a command takes.
  if (exponent.empty() || exponent.size() > 3 ||
      exponent.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int power = 0;
  for (char c : exponent) power = power * 10 + (c - '0');
  if (negative) power = -power;
  const double value = *mantissa * std::pow(10.0, power);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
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
  const std::optional<double> number = ParseReal(line);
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
    amount = ParseReal(line);
  }
  if (!amount) return 0;
  // Whole hertz first, so that 0.29K is 290 Hz and not a hair less.
  double units = std::trunc(std::round(*amount * unit) / 10);
  if (!up) units = -units;
  units = std::clamp(units, -kBeyondEveryStep, kBeyondEveryStep);
  return static_cast<int64_t>(units);
}

}  // namespace keldra
