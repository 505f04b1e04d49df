// Key reading through the BIOS keyboard buffer (an extended key is
// character 0 with its scan code), keyboard-state queries and the shapes of
// the hardware cursor.
#include "keldra/keldra.h"
#include "keldra/screen/screen.h"

namespace keldra {

uint8_t UpperCaseKey(uint8_t code) {
  return code >= 'a' && code <= 'z' ? static_cast<uint8_t>(code - 32) : code;
}

namespace {

// Hidden the way the BIOS hides it: start line below the end line.
constexpr uint8_t kHiddenStart = 20;
constexpr uint8_t kHiddenEnd = 0;

}  // namespace

void Screen::HideCursor() {
  platform::Video& video = k_.machine.video;
  // A second hide keeps the visible shape saved by the first one, so that
  // RestoreCursor still brings the cursor back.
  if (!video.CursorHidden()) {
    savedCursorStart = video.cursorStart;
    savedCursorEnd = video.cursorEnd;
  }
  video.cursorStart = kHiddenStart;
  video.cursorEnd = kHiddenEnd;
}

void Screen::RestoreCursor() {
  k_.machine.video.cursorStart = savedCursorStart;
  k_.machine.video.cursorEnd = savedCursorEnd;
}

void Screen::LineCursor() {
  savedCursorStart = static_cast<uint8_t>(adapter.cursorBottom - 1);
  savedCursorEnd = adapter.cursorBottom;
  RestoreCursor();
}

void Screen::BlockCursor() {
  savedCursorStart = 0;
  savedCursorEnd = adapter.cursorBottom;
  RestoreCursor();
}

void Screen::RestoreStartCursor() {
  k_.machine.video.cursorStart = startCursorStart;
  k_.machine.video.cursorEnd = startCursorEnd;
}

void Screen::ReadCommandKey() {
  altXSeen = false;
  const platform::Key key = k_.machine.ReadKey();
  if (key.ch != 0) {
    lastKey = UpperCaseKey(key.ch);
    lastKeyExtended = false;
    return;
  }
  lastKeyExtended = true;
  // Scan codes fold like letters: Alt-F1 (104) reads as Up (72).
  lastKey = UpperCaseKey(key.scan);
  if (lastKey == 45) altXSeen = true;
}

uint8_t Screen::ReadMenuKey() {
  for (;;) {
    const platform::Key key = k_.machine.ReadKey();
    uint8_t code = key.ch != 0 ? key.ch : key.scan;
    if (code >= 59 && code <= 68) code = 27;  // F1-F10 leave the menu like ESC
    if (code >= '0' && code <= '9') return static_cast<uint8_t>(code - '0');
    switch (code) {
      case 13:
      case 27:
      case 32:
      case 71:
      case 72:
      case 75:
      case 77:
      case 79:
      case 80:
      case 115:
      case 116:
      case 117:
      case 119: return code;
      default: Beep(); break;
    }
  }
}

uint8_t Screen::KeyWaiting() {
  platform::Key key;
  if (!k_.machine.KeyReady() || !k_.machine.keyboard.Peek(key)) {
    keyKind = KeyKind::None;
    return 0;
  }
  if (key.ch != 0) {
    keyKind = KeyKind::Ordinary;
    return key.ch;
  }
  keyKind = KeyKind::Extended;
  return key.scan;
}

void Screen::FlushKeyboard() {
  k_.machine.ServiceEvents();
  k_.machine.keyboard.Flush();
}

bool Screen::RightShiftDown() {
  k_.machine.ServiceEvents();
  return k_.machine.RightShiftDown();
}

void Screen::NumLockOn() {
  k_.machine.keyboard.numLock = true;
}
void Screen::NumLockOff() {
  k_.machine.keyboard.numLock = false;
}

void Screen::WaitForKey() {
  while (!k_.machine.KeyReady()) {
    k_.clock.ClockTick();
    k_.machine.Idle();
  }
}

}  // namespace keldra
