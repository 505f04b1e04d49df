// Key reading through the BIOS keyboard buffer (an extended key is
// character 0 with its scan code), keyboard-state queries, the wait for a
// key while the clock ticks, and the three entry fields: a right-aligned
// integer (calculator style), a decimal number with its point fixed on the
// screen, and a wrapping text area.
#pragma once

#include <cstdint>
#include <string>

#include "keldra/screen/sound.h"
#include "platform/machine.h"

namespace keldra {

enum class KeyKind : uint8_t { Ordinary = 0, Extended = 1, None = 2 };

// The last key's code when no key is pending, and when the key needs no
// further dispatch.
inline constexpr uint8_t kNoKey = 0;
inline constexpr uint8_t kKeyHandled = 255;

// A key code as the program compares it: ASCII letters in upper case.
uint8_t UpperCaseKey(uint8_t code);

// What runs while the program waits for a key: the clock ticks.
class KeyWaitTick {
 public:
  virtual void WhileWaitingForKey() = 0;

 protected:
  ~KeyWaitTick() = default;
};

class KeyInput {
 public:
  KeyInput(platform::Machine& machine, Sound& sound, KeyWaitTick& tick)
      : machine_(machine), sound_(sound), tick_(tick) {}
  // No key read yet.
  void Start();

  void ReadCommandKey();
  uint8_t lastKey = 0;
  void SetLastKey(uint8_t code) { lastKey = code; }
  bool lastKeyExtended = false;
  bool altXSeen = false;
  uint8_t ReadMenuKey();
  // The waiting key's character or scan code, left in the buffer; keyKind
  // tells which (None: no key).
  uint8_t KeyWaiting();
  KeyKind keyKind = KeyKind::None;
  void FlushKeyboard();
  bool RightShiftDown();
  void NumLockOn();
  void NumLockOff();
  // Runs the clock until a key is waiting (every key wait of the program).
  void WaitForKey();

  // The entry fields draw at fixed screen positions in their own
  // attribute, the way the video BIOS services would, and leave the window
  // alone.
  std::string IntegerField(int column, int row, uint8_t attr, int maxDigits);
  std::string RealField(int column, int row, uint8_t attr, int maxIntegerDigits, int maxFractionChars);
  std::string TextArea(int topRow, int leftColumn, int rightColumn, uint8_t attr, int maxLength);
  uint8_t textAreaStatus = 0;

 private:
  platform::Machine& machine_;
  Sound& sound_;
  KeyWaitTick& tick_;
};

}  // namespace keldra
