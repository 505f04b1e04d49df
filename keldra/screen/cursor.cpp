#include "keldra/screen/cursor.h"

namespace keldra {

namespace {

// Hidden the way the BIOS hides it: start line below the end line.
constexpr uint8_t kHiddenStart = 20;
constexpr uint8_t kHiddenEnd = 0;

}  // namespace

void Cursor::Start() {
  startCursorStart = video_.cursorStart;
  startCursorEnd = video_.cursorEnd;
  savedCursorStart = video_.cursorStart;
  savedCursorEnd = video_.cursorEnd;
}

void Cursor::HideCursor() {
  // A second hide keeps the visible shape saved by the first one, so that
  // RestoreCursor still brings the cursor back.
  if (!video_.CursorHidden()) {
    savedCursorStart = video_.cursorStart;
    savedCursorEnd = video_.cursorEnd;
  }
  video_.cursorStart = kHiddenStart;
  video_.cursorEnd = kHiddenEnd;
}

void Cursor::RestoreCursor() {
  video_.cursorStart = savedCursorStart;
  video_.cursorEnd = savedCursorEnd;
}

void Cursor::LineCursor() {
  savedCursorStart = static_cast<uint8_t>(palette_.adapter.cursorBottom - 1);
  savedCursorEnd = palette_.adapter.cursorBottom;
  RestoreCursor();
}

void Cursor::BlockCursor() {
  savedCursorStart = 0;
  savedCursorEnd = palette_.adapter.cursorBottom;
  RestoreCursor();
}

void Cursor::RestoreStartCursor() {
  video_.cursorStart = startCursorStart;
  video_.cursorEnd = startCursorEnd;
}

}  // namespace keldra
