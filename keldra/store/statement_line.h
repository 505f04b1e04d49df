// One line of KELDRA.CFG, of a menu file or of a memory file, as the
// statement readers take it: kept as read (colour letters and titles keep
// their case) and as an upper-cased working copy in which keys are found as
// substrings. A value is the fixed number of characters after its key, cut
// short by the end of the line; numbers and frequencies are read from such
// fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// Longer lines are cut here; the rest of such a line is not read.
inline constexpr size_t kMaxStatementLine = 255;

enum class LineClass : uint8_t {
  Empty,      // skipped and not counted
  Comment,    // "*" in the first column
  Statement,  // everything else; text that matches no key is ignored
};

// ASCII letters a-z made capital; nothing else changes.
std::string UpperCaseAscii(std::string_view text);

struct StatementLine {
  StatementLine() = default;
  explicit StatementLine(std::string_view text);

  LineClass lineClass() const;
  bool Contains(std::string_view key) const { return upper.find(key) != std::string::npos; }
  // Both copies lose the same characters (the box colour statements are
  // taken out of the line once applied).
  void Remove(size_t at, size_t count);

  std::string asRead;
  std::string upper;
};

// The width characters after a key that starts at keyAt, cut short by the
// end of the text.
std::string FieldAfter(std::string_view text, size_t keyAt, std::string_view key, size_t width);
// The field with every blank deleted.
std::string WithoutBlanks(std::string_view field);
// A decimal integer: leading blanks, an optional sign, digits, and nothing
// after but the blanks that fill the field ("6  " for a field of 3).
std::optional<int> ParseInteger(std::string_view field);
// A decimal number with an optional fraction: leading blanks, an optional
// sign, digits with at most one point, nothing after but blanks ("5",
// "-6", "+3", "5.5", ".5").
std::optional<double> ParseDecimal(std::string_view field);
// A FreqText: exactly seven digits.
bool IsFreqText(std::string_view field);

}  // namespace keldra
