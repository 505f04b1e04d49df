// PC keys as the BIOS delivers them, for scripted sessions.
#pragma once

#include "platform/keyboard.h"

namespace testing_keys {

inline constexpr platform::Key Char(char c) {
  return {static_cast<uint8_t>(c), 0};
}
inline constexpr platform::Key Extended(uint8_t scan) {
  return {0, scan};
}

inline constexpr platform::Key kEnter{13, 28};
inline constexpr platform::Key kEsc{27, 1};
inline constexpr platform::Key kTab{9, 15};
inline constexpr platform::Key kBackspace{8, 14};
inline constexpr platform::Key kCtrlP{16, 25};
inline constexpr platform::Key kShiftTab = Extended(15);
inline constexpr platform::Key kAltS = Extended(31);
inline constexpr platform::Key kAltX = Extended(45);
inline constexpr platform::Key kAltC = Extended(46);
inline constexpr platform::Key kF1 = Extended(59);
inline constexpr platform::Key kUp = Extended(72);
inline constexpr platform::Key kDown = Extended(80);
inline constexpr platform::Key kLeft = Extended(75);
inline constexpr platform::Key kRight = Extended(77);
inline constexpr platform::Key kDel = Extended(83);
inline constexpr platform::Key kAltF7 = Extended(110);

}  // namespace testing_keys
