// The 80 x 25 cells on show (the visible page of video memory) as a test
// reads them: rows as UTF-8 text, single cells, and the whole screen as a
// dump for golden files.
//
// A dump has 25 rows of text between bars, then 25 rows of attributes with
// two letters a cell in the program's own colour letters: the text colour
// (k b g c r m y w, upper case bright) and the background (upper case
// blinking, or bright where blinking is off), so "Wy" is bright white on
// brown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video.h"

namespace testing_session {

class ScreenView {
 public:
  explicit ScreenView(const platform::Video& video) : video_(video) {}

  // Characters from a column (1-based), as UTF-8.
  std::string Text(int column, int row, size_t length) const;
  std::string Row(int row) const { return Text(1, row, platform::Video::kColumns); }
  std::vector<std::string> Rows() const;
  // Characters as code page 437 bytes.
  std::string Bytes(int column, int row, size_t length) const;
  uint8_t Attr(int column, int row) const { return At(column, row).attr; }
  uint8_t Char(int column, int row) const { return At(column, row).ch; }
  std::string Dump() const;
  // Compares the dump with tests/golden/<name>.screen.
  void ExpectGolden(std::string_view name) const;

 private:
  platform::Cell At(int column, int row) const;
  const platform::Video& video_;
};

// A text without the blanks at its end (a row read from the screen).
std::string Trimmed(std::string text);

// The two colour letters of an attribute byte.
std::string AttributeLetters(uint8_t attr);

}  // namespace testing_session
