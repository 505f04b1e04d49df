/*
 * Turns the cells of video memory into text and attribute letters that a test can compare. Reads
 * go through At, which maps a 1-based column and row to a cell; Bytes gathers characters from it,
 * Text converts them to UTF-8, and Dump joins all rows and then all attributes for ExpectGolden.
 * Nothing is cached, so a call shows the video as it is at that moment.
 */
#include "tests/testing/screen_view.h"

#include <cstdio>

#include "platform/cp437.h"
#include "tests/testing/golden.h"

namespace testing_session {

namespace {
constexpr char kLetters[] = "kbgcrmyw";
}  // namespace

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string AttributeLetters(uint8_t attr) {
  const int text = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  std::string letters;
  // Attribute 0x6F gives "Wy": text 15 picks index 7, 'w', raised by bit 3, and background 6 picks
  // 'y'.
  char t = kLetters[text & 0x07];
  letters += (text & 0x08) != 0 ? static_cast<char>(t - 'a' + 'A') : t;
  char b = kLetters[background];
  letters += (attr & 0x80) != 0 ? static_cast<char>(b - 'a' + 'A') : b;
  return letters;
}

platform::Cell ScreenView::At(int column, int row) const {
  // A position off the screen yields a default cell instead of an index outside the array.
  if (column < 1 || column > platform::Video::kColumns || row < 1 || row > platform::Video::kRows) return {};
  return video_.Cells()[(row - 1) * platform::Video::kColumns + (column - 1)];
}

std::string ScreenView::Bytes(int column, int row, size_t length) const {
  std::string bytes;
  // A length past the right edge is cut, not wrapped: with 80 columns, column 78 and length 10
  // give 3 bytes.
  for (int c = column; c < column + static_cast<int>(length) && c <= platform::Video::kColumns; ++c) {
    bytes += static_cast<char>(Char(c, row));
  }
  return bytes;
}

std::string ScreenView::Text(int column, int row, size_t length) const {
  return platform::Cp437ToUtf8(Bytes(column, row, length));
}

std::vector<std::string> ScreenView::Rows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= platform::Video::kRows; ++row) rows.push_back(Row(row));
  return rows;
}

std::string ScreenView::Dump() const {
  std::string dump;
  char label[8];
  for (int row = 1; row <= platform::Video::kRows; ++row) {
    std::snprintf(label, sizeof label, "%2d |", row);
    dump += label + Row(row) + "|\n";
  }
  dump += "attributes\n";
  for (int row = 1; row <= platform::Video::kRows; ++row) {
    std::snprintf(label, sizeof label, "%2d |", row);
    dump += label;
    for (int column = 1; column <= platform::Video::kColumns; ++column)
      dump += AttributeLetters(Attr(column, row));
    dump += "|\n";
  }
  return dump;
}

void ScreenView::ExpectGolden(std::string_view name) const {
  testing_session::ExpectGolden(std::string(name) + ".screen", Dump());
}

}  // namespace testing_session
