// Frames and dividers on the edges of the current window, runs of one
// character, centred multi-line texts and the "[y/n]" prompt.
#include <algorithm>

#include "keldra/screen/popups.h"

namespace keldra {

namespace {

struct BoxChars {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// The top-left character names the whole set. A corner that is not listed gets the set that starts
// with 0xC9.
BoxChars BoxFor(uint8_t corner) {
  switch (corner) {
    case 0xDA: return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    case 0xD5: return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
    case 0xD6: return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
    case 0xDB: return {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB};
    default: return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
  }
}

// junction is both the key a caller passes and the first character drawn, at the top or left frame
// edge; end is its counterpart at the opposite edge.
struct Divider {
  uint8_t junction;
  bool vertical;
  uint8_t line;
  uint8_t end;
};

constexpr Divider kDividers[] = {
    {0xC2, true, 0xB3, 0xC1},  {0xCB, true, 0xBA, 0xCA},  {0xD1, true, 0xB3, 0xCF},
    {0xD2, true, 0xBA, 0xD0},  {0xC3, false, 0xC4, 0xB4}, {0xC6, false, 0xCD, 0xB5},
    {0xC7, false, 0xC4, 0xB6}, {0xCC, false, 0xCD, 0xB9},
};

}  // namespace

// Draws on the window's outermost cells, then shrinks the window by one cell on every side and
// clears it. Later writes thus stay inside the frame, and DrawDivider relies on finding the frame
// just outside the window.
void Popups::DrawBox(bool reverse, uint8_t corner) {
  const BoxChars b = BoxFor(corner);
  // Reverse applies only without colour, and not to the 0xDB frame.
  const bool reversed = !palette_.adapter.colour && reverse && corner != 0xDB;
  if (reversed) window_.ReverseVideo();
  const int w = window_.WindowWidth(), h = window_.WindowHeight();
  // Cells rather than writes: the bottom-right corner would scroll the window.
  window_.PutInWindow(1, h, b.bottomLeft);
  for (int c = 2; c < w; ++c) window_.PutInWindow(c, h, b.horizontal);
  window_.PutInWindow(w, h, b.bottomRight);
  window_.PutInWindow(1, 1, b.topLeft);
  for (int c = 2; c < w; ++c) window_.PutInWindow(c, 1, b.horizontal);
  window_.PutInWindow(w, 1, b.topRight);
  for (int r = 2; r < h; ++r) {
    window_.PutInWindow(1, r, b.vertical);
    window_.PutInWindow(w, r, b.vertical);
  }
  if (reversed) window_.NormalVideo();
  window_.Window(window_.WindowLeft() + 1, window_.WindowTop() + 1, window_.WindowRight() - 1,
                 window_.WindowBottom() - 1);
  window_.ClearWindow();
}

// Call it while the window is still the one DrawBox left. column and row count from 1 at the frame
// itself, and 0 means the middle. A vertical divider uses only column, a horizontal one only row.
// An unknown junction draws nothing.
void Popups::DrawDivider(bool reverse, int column, int row, uint8_t junction) {
  const Divider* d = nullptr;
  for (const Divider& candidate : kDividers)
    if (candidate.junction == junction) d = &candidate;
  if (d == nullptr) return;
  // The frame of DrawBox lies one cell outside the window.
  const int left = window_.WindowLeft() - 1, top = window_.WindowTop() - 1;
  const int right = window_.WindowRight() + 1, bottom = window_.WindowBottom() + 1;
  const uint8_t saved = window_.textAttr;
  if (!palette_.adapter.colour && reverse) window_.ReverseVideo();
  auto put = [this](int c, int r, uint8_t ch) { window_.PutCell(c, r, {ch, window_.textAttr}); };
  if (d->vertical) {
    // With a frame from column 10 to 20, column 0 gives (20-10+2)/2 = 6 and so screen column 15,
    // the middle. For an even width it is the left one of the two middle columns.
    const int c = left + (column == 0 ? (right - left + 2) / 2 : column) - 1;
    put(c, top, d->junction);
    for (int r = top + 1; r < bottom; ++r) put(c, r, d->line);
    put(c, bottom, d->end);
  } else {
    const int r = top + (row == 0 ? (bottom - top + 2) / 2 : row) - 1;
    put(left, r, d->junction);
    for (int c = left + 1; c < right; ++c) put(c, r, d->line);
    put(right, r, d->end);
  }
  window_.textAttr = saved;
}

// Writes count + 1 characters: a count of 3 gives 4. Column and row both 0 mean the run starts
// where the cursor is.
void Popups::HorizontalRun(int column, int row, int count, uint8_t ch) {
  if (column != 0 || row != 0) window_.GotoXY(column, row);
  for (int i = 0; i <= count; ++i) window_.WriteChar(ch);
}

// Both end rows are included, so this too draws count + 1 characters. The cursor is set for each
// one, as writing moves it along the row.
void Popups::VerticalRun(int column, int firstRow, int count, uint8_t ch) {
  for (int r = firstRow; r <= firstRow + count; ++r) {
    window_.GotoXY(column, r);
    window_.WriteChar(ch);
  }
}

// Lines are separated by NUL characters. They are first written from row 2 down, then pushed down
// together by blank lines inserted at the top. "A\0B\0C" goes to rows 2-4; lines is 2, so two
// insertions move it to rows 4-6.
void Popups::WriteCentred(std::string_view text) {
  const int w = 2 * window_.HalfWidth();
  int row = 2;
  int lines = 0;
  size_t start = 0;
  for (;;) {
    size_t sep = text.find('\0', start);
    if (sep == std::string_view::npos) {
      std::string_view last = text.substr(start);
      // A line wider than the window starts at column 1 instead of at a negative position.
      window_.GotoXY(std::max(1, (w - static_cast<int>(last.size())) / 2), row);
      window_.Write(last);
      break;
    }
    // The separator is written with its line.
    std::string_view line = text.substr(start, sep - start + 1);
    window_.GotoXY(std::max(1, (w - static_cast<int>(line.size())) / 2), row);
    window_.Write(line);
    // A separator that ends the text starts no further line and is not counted. The next pass then
    // writes an empty last line, since substr accepts a start equal to the size.
    if (sep + 1 < text.size()) ++lines;
    start = sep + 1;
    ++row;
  }
  window_.GotoXY(1, 1);
  for (int i = 0; i < lines / 2 + 1; ++i) window_.InsertLine();
}

// Only writes the prompt; reading the answer is left to the caller. With the cursor at column 10
// the text covers 10-14, and the default letter is written again as a blinking capital, 'Y' at 11
// or 'N' at 13. The cursor ends on that capital, or past the bracket with cursorAfter.
void Popups::AskYesNo(bool defaultYes, bool cursorAfter) {
  const int c = window_.WhereX(), row = window_.WhereY();
  window_.Write("[y/n]");
  window_.SetBlink(true);
  const int capital = defaultYes ? c + 1 : c + 3;
  window_.GotoXY(capital, row);
  window_.Write(defaultYes ? "Y" : "N");
  window_.SetBlink(false);
  window_.GotoXY(cursorAfter ? (defaultYes ? c + 5 : c + 6) : capital, row);
}

}  // namespace keldra
