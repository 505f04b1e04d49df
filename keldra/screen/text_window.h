// The current window of keldra's screen: a rectangle with a window-relative
// cursor, written straight into video memory in the current text attribute
// the way a terminal writes (wrap at the right edge, scroll at the bottom),
// the attribute set from colour letters and the palette's pairs, and the
// stack of saved window states. Every display of the program draws
// through it. Strings are code page 437 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

#include "keldra/screen/palette.h"
#include "keldra/screen/sound.h"
#include "platform/video.h"

namespace keldra {

struct WindowState {
  uint8_t x1, y1, x2, y2;
  uint8_t cursorColumn, cursorRow;  // window-relative
  uint8_t attr;
  char hiColor, txColor;
};

class TextWindow {
 public:
  static constexpr int kMaxWindowStates = 6;

  TextWindow(platform::Video& video, Palette& palette, Sound& sound)
      : video_(video), palette_(palette), sound_(sound) {}
  // No saved states.
  void Start();

  // --- the window and its cursor
  void Window(int x1, int y1, int x2, int y2);  // empty, inverted or off-screen: ignored
  void GotoXY(int column, int row);             // outside the window: ignored
  int WhereX() const { return cursorX_; }
  int WhereY() const { return cursorY_; }
  int AbsoluteX() const { return x1_ + cursorX_ - 1; }
  int AbsoluteY() const { return y1_ + cursorY_ - 1; }
  int WindowLeft() const { return x1_; }
  int WindowTop() const { return y1_; }
  int WindowRight() const { return x2_; }
  int WindowBottom() const { return y2_; }
  int WindowWidth() const { return x2_ - x1_ + 1; }
  int WindowHeight() const { return y2_ - y1_ + 1; }
  void FullScreenWindow();
  // Rows 1 to n; n = 0 is the bottom row alone.
  void RowsWindow(int n);
  // Columns 20-80 of row 25 on black, cleared from the cursor.
  void ClearMessageLine();
  void ShrinkWindow();
  int HalfWidth() const;
  int HalfHeight() const;
  void MoveCursorByKey(uint8_t key);
  uint8_t horizontalStep = 1;
  uint8_t verticalStep = 1;

  // --- writing
  // Writes at the cursor in textAttr, wrapping and scrolling in the window;
  // BEL rings (Beep), BS moves left, CR to column 1, LF down a row.
  void Write(std::string_view text);
  void WriteChar(uint8_t ch);
  void WriteLine(std::string_view text = {});  // text, then CR LF
  void ClearWindow();
  void ClearToEndOfLine();
  void InsertLine();
  void DeleteLine();  // the rows below the cursor move up one, a blank row enters at the bottom
  // Writes text straight into video memory from screen position (column,
  // row) in textAttr: no wrapping, no scrolling, the cursor stays. For texts
  // that end in the last cell of a window (the top line, the message line).
  void PutText(int column, int row, std::string_view text);
  // A cell at a window-relative position in textAttr, without moving the
  // cursor; positions outside the window are dropped.
  void PutInWindow(int column, int row, uint8_t ch);
  // Direct video access, 1-based screen coordinates.
  platform::Cell CellAt(int column, int row) const;
  void PutCell(int column, int row, platform::Cell cell);

  // --- the text attribute
  uint8_t textAttr = 0x07;
  void SetTextLetter(char letter);
  void SetBackgroundLetter(char letter);
  void SetColourPair(char text, char background);
  void SetBoxColours(int n);
  void ReverseVideo();
  void NormalVideo();
  void HighIntensity();
  void LowIntensity();
  void SetBlink(bool on);
  void SetHighlight(bool on);

  // --- saved states
  void PushWindowState();
  void PopWindowState();
  int WindowStateDepth() const { return stackDepth_; }
  WindowState CurrentState() const;
  void ApplyState(const WindowState& state);

 private:
  void SyncCursor();
  void Scroll();
  void FillRow(int row, int fromColumn);  // window-relative, blanks in textAttr

  platform::Video& video_;
  Palette& palette_;
  Sound& sound_;
  int x1_ = 1, y1_ = 1, x2_ = 80, y2_ = 25;
  int cursorX_ = 1, cursorY_ = 1;  // window-relative
  std::array<WindowState, kMaxWindowStates> stack_{};
  int stackDepth_ = 0;
};

// The guards below undo their work at the end of a scope, but not when the
// program is ending (platform::ProcessExit on its way to main): then the
// screen stays as the program left it, which is the last picture shown.

// The window state saved for a scope and put back at its end.
class SavedWindowState {
 public:
  explicit SavedWindowState(TextWindow& window) : window_(window) { window_.PushWindowState(); }
  ~SavedWindowState() {
    if (std::uncaught_exceptions() == unwinding_) window_.PopWindowState();
  }
  SavedWindowState(const SavedWindowState&) = delete;
  SavedWindowState& operator=(const SavedWindowState&) = delete;

 private:
  TextWindow& window_;
  int unwinding_ = std::uncaught_exceptions();
};

}  // namespace keldra
