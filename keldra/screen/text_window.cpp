/*
 * Turns window-relative writes into cells of video memory and keeps the hardware cursor on the
 * window cursor. Text runs from Write through WriteChar to PutInWindow, which adds the window's
 * origin and hands the cell to PutCell. Scrolling, inserting and deleting lines copy cells already
 * on the screen, so there is no second buffer to keep in step. Window and GotoXY check their
 * arguments before changing anything, and the writing methods rely on the rectangle and cursor
 * they leave. Saved states form a stack that also carries two palette letters, so pops have to
 * mirror pushes.
 */
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
constexpr int kColumns = platform::Video::kColumns;
constexpr int kRows = platform::Video::kRows;
}  // namespace

void TextWindow::Start() {
  stackDepth_ = 0;
}

void TextWindow::Window(int x1, int y1, int x2, int y2) {
  // The test precedes every assignment, so a refused request keeps the old rectangle and cursor.
  // An accepted one homes the cursor but clears nothing.
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  cursorX_ = 1;
  cursorY_ = 1;
  SyncCursor();
}

void TextWindow::GotoXY(int column, int row) {
  if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
  cursorX_ = column;
  cursorY_ = row;
  SyncCursor();
}

// The terminal shows the hardware cursor, so it follows the window cursor.
void TextWindow::SyncCursor() {
  video_.cursorColumn = AbsoluteX();
  video_.cursorRow = AbsoluteY();
}

void TextWindow::PutInWindow(int column, int row, uint8_t ch) {
  if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
  PutCell(x1_ + column - 1, y1_ + row - 1, {ch, textAttr});
}

void TextWindow::FillRow(int row, int fromColumn) {
  for (int c = fromColumn; c <= WindowWidth(); ++c) PutInWindow(c, row, ' ');
}

void TextWindow::Scroll() {
  // Top to bottom, so each row is read before it is overwritten. Copied cells keep their
  // attributes; only the new bottom row takes textAttr.
  for (int r = y1_; r < y2_; ++r)
    for (int c = x1_; c <= x2_; ++c) PutCell(c, r, CellAt(c, r + 1));
  FillRow(WindowHeight(), 1);
}

void TextWindow::WriteChar(uint8_t ch) {
  switch (ch) {
    case 7: sound_.Beep(); return;
    case 8:
      if (cursorX_ > 1) --cursorX_;
      break;
    case 13: cursorX_ = 1; break;
    case 10:
      if (cursorY_ < WindowHeight())
        ++cursorY_;
      else
        Scroll();
      break;
    default:
      PutInWindow(cursorX_, cursorY_, ch);
      // The wrap comes right after the last column is written, not before the next character, so
      // filling the bottom right cell scrolls at once.
      if (++cursorX_ > WindowWidth()) {
        cursorX_ = 1;
        if (cursorY_ < WindowHeight())
          ++cursorY_;
        else
          Scroll();
      }
      break;
  }
  SyncCursor();
}

void TextWindow::Write(std::string_view text) {
  for (char c : text) WriteChar(static_cast<uint8_t>(c));
}

void TextWindow::WriteLine(std::string_view text) {
  Write(text);
  // A text that exactly fills a row has already wrapped, so the LF then leaves a blank row.
  Write("\r\n");
}

void TextWindow::ClearWindow() {
  for (int r = 1; r <= WindowHeight(); ++r) FillRow(r, 1);
  cursorX_ = 1;
  cursorY_ = 1;
  SyncCursor();
}

void TextWindow::ClearToEndOfLine() {
  FillRow(cursorY_, cursorX_);
}

void TextWindow::InsertLine() {
  int row = AbsoluteY();
  // Bottom to top, the reverse of DeleteLine; the other way would repeat one row all the way down.
  // The bottom row is lost.
  for (int r = y2_; r > row; --r)
    for (int c = x1_; c <= x2_; ++c) PutCell(c, r, CellAt(c, r - 1));
  FillRow(cursorY_, 1);
}

void TextWindow::DeleteLine() {
  for (int r = AbsoluteY(); r < y2_; ++r)
    for (int c = x1_; c <= x2_; ++c) PutCell(c, r, CellAt(c, r + 1));
  FillRow(WindowHeight(), 1);
}

void TextWindow::FullScreenWindow() {
  Window(1, 1, kColumns, kRows);
}

void TextWindow::RowsWindow(int n) {
  if (n == 0)
    Window(1, kRows, kColumns, kRows);
  else
    Window(1, 1, kColumns, n);
}

void TextWindow::ClearMessageLine() {
  // Only the background nibble changes, so the caller's text colour survives: 0x1E becomes 0x0E.
  SetBackgroundLetter('k');
  Window(20, kRows, kColumns, kRows);
  ClearToEndOfLine();
}

void TextWindow::ShrinkWindow() {
  int x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  // Below four cells a side is left alone, so at least two always remain.
  if (WindowWidth() >= 4) {
    ++x1;
    --x2;
  }
  if (WindowHeight() >= 4) {
    ++y1;
    --y2;
  }
  Window(x1, y1, x2, y2);
}

int TextWindow::HalfWidth() const {
  return (WindowWidth() + 1) / 2;
}
int TextWindow::HalfHeight() const {
  return (WindowHeight() + 1) / 2;
}

WindowState TextWindow::CurrentState() const {
  return {static_cast<uint8_t>(x1_),
          static_cast<uint8_t>(y1_),
          static_cast<uint8_t>(x2_),
          static_cast<uint8_t>(y2_),
          static_cast<uint8_t>(cursorX_),
          static_cast<uint8_t>(cursorY_),
          textAttr,
          palette_.colours.hiColor,
          palette_.colours.txColor};
}

void TextWindow::ApplyState(const WindowState& state) {
  // Set directly, because Window would home the cursor. Nothing is checked here, so the state must
  // come from CurrentState.
  x1_ = state.x1;
  y1_ = state.y1;
  x2_ = state.x2;
  y2_ = state.y2;
  cursorX_ = state.cursorColumn;
  cursorY_ = state.cursorRow;
  textAttr = state.attr;
  palette_.colours.hiColor = state.hiColor;
  palette_.colours.txColor = state.txColor;
  SyncCursor();
}

void TextWindow::PushWindowState() {
  // No caller nests deeper than the stack; a deeper push is dropped rather
  // than written past the table.
  if (stackDepth_ >= kMaxWindowStates) return;
  stack_[stackDepth_++] = CurrentState();
}

void TextWindow::PopWindowState() {
  if (stackDepth_ == 0) return;
  ApplyState(stack_[--stackDepth_]);
}

void TextWindow::MoveCursorByKey(uint8_t key) {
  int column = cursorX_, row = cursorY_;
  const int h = horizontalStep, v = verticalStep;
  switch (key) {
    case 71:  // Home
      column = 1;
      row = 1;
      break;
    case 72:  // Up
      // A step past the edge lands on the opposite edge itself, without carrying the remainder.
      row = row - v >= 1 ? row - v : WindowHeight();
      break;
    case 80:  // Down
      row = row + v <= WindowHeight() ? row + v : 1;
      break;
    case 75:  // Left
      column = column - h >= 1 ? column - h : WindowWidth();
      break;
    case 77:  // Right
    case 32:  // space
      column = column + h <= WindowWidth() ? column + h : 1;
      break;
    case 79:  // End
      row = WindowHeight();
      // A horizontal step of 0 means rows only, so End keeps the column.
      if (h != 0) column = WindowWidth();
      break;
    default: return;
  }
  GotoXY(column, row);
}

platform::Cell TextWindow::CellAt(int column, int row) const {
  return video_.Get(column, row);
}

void TextWindow::PutCell(int column, int row, platform::Cell cell) {
  video_.Put(column, row, cell);
}

void TextWindow::PutText(int column, int row, std::string_view text) {
  for (char c : text) {
    if (column > platform::Video::kColumns) break;
    PutCell(column++, row, {static_cast<uint8_t>(c), textAttr});
  }
}

}  // namespace keldra
