/*
 * Turns each key press into a single code byte, the character when it is non-zero and the scan
 * code otherwise. ReadCommandKey and ReadMenuKey take the key through the machine's ReadKey, the
 * first leaving its result in fields and the second returning it; KeyWaiting peeks and leaves the
 * key for a later read. WaitForKey also takes nothing, so a read has to follow it.
 */
#include "keldra/screen/key_input.h"

namespace keldra {

uint8_t UpperCaseKey(uint8_t code) {
  return code >= 'a' && code <= 'z' ? static_cast<uint8_t>(code - 32) : code;
}

void KeyInput::Start() {
  lastKeyExtended = false;
  altXSeen = false;
}

void KeyInput::ReadCommandKey() {
  altXSeen = false;
  const platform::Key key = machine_.ReadKey();
  if (key.ch != 0) {
    lastKey = UpperCaseKey(key.ch);
    lastKeyExtended = false;
    return;
  }
  lastKeyExtended = true;
  // Scan codes fold like letters: Alt-F1 (104) reads as Up (72).
  lastKey = UpperCaseKey(key.scan);
  // Reached only for extended keys, so a typed '-', also 45, leaves altXSeen false.
  if (lastKey == 45) altXSeen = true;
}

uint8_t KeyInput::ReadMenuKey() {
  for (;;) {
    const platform::Key key = machine_.ReadKey();
    // Characters and scan codes share one range from here on: a typed 'H' and the Up arrow both
    // give 72.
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
      default: sound_.Beep(); break;
    }
  }
}

uint8_t KeyInput::KeyWaiting() {
  platform::Key key;
  if (!machine_.KeyReady() || !machine_.keyboard.Peek(key)) {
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

void KeyInput::FlushKeyboard() {
  machine_.FlushKeyboard();
}

bool KeyInput::RightShiftDown() {
  machine_.ServiceEvents();
  return machine_.RightShiftDown();
}

void KeyInput::NumLockOn() {
  machine_.keyboard.numLock = true;
}
void KeyInput::NumLockOff() {
  machine_.keyboard.numLock = false;
}

void KeyInput::WaitForKey() {
  while (!machine_.KeyReady()) {
    tick_.WhileWaitingForKey();
    machine_.Idle();
  }
}

}  // namespace keldra
