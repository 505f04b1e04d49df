/*
 * Holds a line as two copies of equal length, so that a position found in the upper-cased one also
 * fits the one as read. Fields are cut from either copy by position and width, then parsed as
 * numbers or checked as frequencies. Text that breaks a number's form gives no value rather than a
 * partial one.
 */
#include "keldra/store/statement_line.h"

#include <charconv>

namespace keldra {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Leading blanks and an optional sign taken off, and the blanks that pad
// the value to its field; negative tells the sign.
std::string_view Unsigned(std::string_view field, bool& negative) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  negative = false;
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  return field;
}

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The upper copy is made from asRead, already cut, which works because asRead is declared first in
// the struct.
StatementLine::StatementLine(std::string_view text)
    : asRead(text.substr(0, kMaxStatementLine)), upper(UpperCaseAscii(asRead)) {}

LineClass StatementLine::lineClass() const {
  if (asRead.empty()) return LineClass::Empty;
  return asRead.front() == '*' ? LineClass::Comment : LineClass::Statement;
}

void StatementLine::Remove(size_t at, size_t count) {
  // A start past the end would make erase throw; a count reaching past the end just takes what is
  // left.
  if (at >= asRead.size()) return;
  asRead.erase(at, count);
  upper.erase(at, count);
}

std::string FieldAfter(std::string_view text, size_t keyAt, std::string_view key, size_t width) {
  const size_t from = keyAt + key.size();
  // substr throws when it starts past the end, so a key that ends the text gives an empty field
  // here.
  if (from >= text.size()) return {};
  return std::string(text.substr(from, width));
}

std::string WithoutBlanks(std::string_view field) {
  std::string kept;
  for (char c : field) {
    if (c != ' ') kept += c;
  }
  return kept;
}

std::optional<int> ParseInteger(std::string_view field) {
  bool negative = false;
  std::string_view digits = Unsigned(field, negative);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    // from_chars takes a minus of its own, so without this check "--6" would lose one sign above
    // and come out as 6.
    if (!IsDigit(c)) return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits too large for an int are refused here, not clamped.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> ParseDecimal(std::string_view field) {
  bool negative = false;
  std::string_view number = Unsigned(field, negative);
  // By hand rather than strtod, whose decimal point follows the locale.
  int digits = 0, points = 0;
  double value = 0, scale = 1;
  for (char c : number) {
    if (IsDigit(c)) {
      ++digits;
      if (points == 0) {
        value = value * 10 + (c - '0');
      } else {
        // Each fraction digit weighs a tenth of the one before: "5.75" goes 5, then 5.7, then
        // 5.75.
        scale /= 10;
        value += (c - '0') * scale;
      }
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // A point needs a digit on at least one side: "5." and ".5" pass, "." and a lone sign do not.
  if (digits == 0 || points > 1) return std::nullopt;
  return negative ? -value : value;
}

bool IsFreqText(std::string_view field) {
  if (field.size() != 7) return false;
  for (char c : field) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

}  // namespace keldra
