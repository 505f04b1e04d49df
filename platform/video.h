// Text-mode video memory of the PC: 80 x 25 cells of a code page 437
// character and an attribute byte (bits 0-3 text colour with bit 3 the
// intensity, bits 4-6 background, bit 7 blink or bright background), the
// hardware cursor and its
// shape, and the video mode. Programs write cells here directly; the terminal
// renderer shows them. There are four display pages: cells are read and
// written on the active page, and the visible page is the one shown.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Video {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kPages = 4;
  using Page = std::array<Cell, kColumns * kRows>;

  // 1-based column and row of the active page; out-of-range positions read
  // as a blank and ignore writes.
  Cell Get(int column, int row) const;
  void Put(int column, int row, Cell cell);

  int cursorColumn = 1;
  int cursorRow = 1;
  uint8_t cursorStart = 6;  // scan lines of the cursor shape
  uint8_t cursorEnd = 7;
  int mode = 3;        // BIOS text mode
  bool colour = true;  // false: the adapter reads as monochrome (Hercules)
  // Attribute bit 7 blinks the text (the BIOS default) or, with blinking
  // switched off as an EGA or VGA allows, brightens the background: 16
  // background colours.
  bool blinkEnabled = true;

  // The BIOS hides the cursor when bit 5 of the start line is set or the
  // start line lies below the end line.
  bool CursorHidden() const { return (cursorStart & 0x20) != 0 || cursorStart > cursorEnd; }

  // The page cells are read from and written to, and the page shown (0-3;
  // other values are ignored).
  int activePage() const { return activePage_; }
  int visiblePage() const { return visiblePage_; }
  void SetActivePage(int page);
  void SetVisiblePage(int page);

  // The cells on show.
  const Page& Cells() const { return pages_[visiblePage_]; }

 private:
  std::array<Page, kPages> pages_{};
  int activePage_ = 0;
  int visiblePage_ = 0;
};

}  // namespace platform
