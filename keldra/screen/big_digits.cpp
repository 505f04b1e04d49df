#include "keldra/screen/big_digits.h"

#include <array>

#include "keldra/screen/text_window.h"

namespace keldra {

namespace {

constexpr uint8_t kFullBlock = 219;  // █
constexpr uint8_t kLowerHalf = 220;  // ▄
constexpr uint8_t kEraseAttr = 0x07;
constexpr uint8_t kGlyphColour = 15;     // bright white
constexpr uint8_t kScanningColour = 12;  // light red
constexpr int kBlockColours = 1;

// A glyph's rows spelled with 'B' for █, 'L' for ▄, ' ' for a blank that is
// drawn and '.' for a cell the glyph leaves untouched.
struct BigGlyph {
  char ch;
  std::array<std::string_view, 3> rows;
  int advance;
};

constexpr BigGlyph kBigDigitFont[] = {
    {'0', {"LLL", "B B", "BLB"}, 4}, {'1', {"LL.", ".B.", "LBL"}, 4}, {'2', {"LLL", "LLB", "BLL"}, 4},
    {'3', {"LLL", "LLB", "LLB"}, 4}, {'4', {"L L", "BLB", "..B"}, 4}, {'5', {"LLL", "BLL", "LLB"}, 4},
    {'6', {"LLL", "BLL", "BLB"}, 4}, {'7', {"LLL", "..B", "..B"}, 4}, {'8', {"LLL", "BLB", "BLB"}, 4},
    {'9', {"LLL", "BLB", "..B"}, 4}, {'.', {"...", "...", "L.."}, 2}, {' ', {"...", "...", "..."}, 4},
    {'B', {"LLL", "BBB", "BBB"}, 3},
};

const BigGlyph* GlyphOf(char ch) {
  for (const BigGlyph& glyph : kBigDigitFont)
    if (glyph.ch == ch) return &glyph;
  return nullptr;
}

// A cell at an offset from the cursor, dropped outside the current window;
// written straight into the cells so that the bottom-right corner of a
// window does not scroll it.
void PutNearCursor(TextWindow& s, int dx, int dy, uint8_t ch, uint8_t attr) {
  const int column = s.WhereX() + dx, row = s.WhereY() + dy;
  if (column > s.WindowWidth() || row > s.WindowHeight()) return;
  s.PutCell(s.WindowLeft() + column - 1, s.WindowTop() + row - 1, {ch, attr});
}

void MoveCursorOn(TextWindow& s, int columns) {
  s.GotoXY(s.WhereX() + columns, s.WhereY());
}

}  // namespace

void DrawBigGlyph(TextWindow& s, char ch, BigDigitLook look) {
  const BigGlyph* glyph = GlyphOf(ch);
  if (glyph == nullptr) return;
  if (look.erase) {
    for (int dy = 0; dy < 3; ++dy)
      for (int dx = 0; dx < 3; ++dx) PutNearCursor(s, dx, dy, ' ', kEraseAttr);
    if (ch == '.') return;
  }
  uint8_t attr = static_cast<uint8_t>((s.textAttr & 0xF0) | (look.scanning ? kScanningColour : kGlyphColour));
  if (ch == 'B') {
    const uint8_t saved = s.textAttr;
    s.SetBoxColours(kBlockColours);
    attr = s.textAttr;
    s.textAttr = saved;
  }
  for (int dy = 0; dy < 3; ++dy) {
    for (int dx = 0; dx < 3; ++dx) {
      const char cell = glyph->rows[dy][dx];
      if (cell == '.') continue;
      PutNearCursor(s, dx, dy, cell == 'B' ? kFullBlock : cell == 'L' ? kLowerHalf : ' ', attr);
    }
  }
  MoveCursorOn(s, glyph->advance);
}

void DrawBigFrequency(TextWindow& s, std::string_view digits, BigDigitLook look) {
  SavedWindowState saved(s);
  if (look.erase) {
    s.GotoXY(1, 1);
  } else {
    s.Window(1, 20, 39, 23);
  }
  s.textAttr = kEraseAttr;
  s.ClearWindow();
  // The hundreds of MHz are never shown; the points stand after the MHz
  // (third digit) and after the kHz (sixth digit).
  bool leading = true;
  for (size_t i = 1; i < 8 && i < digits.size(); ++i) {
    if (digits[i] != '0') leading = false;
    DrawBigGlyph(s, leading ? ' ' : digits[i], look);
    if (i == 2 || i == 5) {
      // A point among the blanks is left out, its two columns kept.
      if (leading) {
        if (!look.erase) MoveCursorOn(s, 2);
      } else {
        DrawBigGlyph(s, '.', look);
      }
    }
  }
  DrawBigGlyph(s, '0', look);
}

}  // namespace keldra
