// PC keys as the BIOS delivers them, for scripted sessions (the names are
// platform/pc_keys.h's).
#pragma once

#include "platform/pc_keys.h"

namespace testing_keys {

// Scan code 0: the key is known by its character alone. The cast keeps characters above 127
// positive where char is signed, so '\xE1' becomes 225.
inline constexpr platform::Key Char(char c) {
  return {static_cast<uint8_t>(c), 0};
}
inline constexpr platform::Key Extended(uint8_t scan) {
  return platform::ExtendedKey(scan);
}

inline constexpr platform::Key kEnter = platform::kKeyEnter;
inline constexpr platform::Key kEsc = platform::kKeyEsc;
inline constexpr platform::Key kTab = platform::kKeyTab;
inline constexpr platform::Key kBackspace = platform::kKeyBackspace;
// Built by hand because it carries both halves: the control character, and the scan code of the P
// key, which the BIOS reports alike for Ctrl and Alt.
inline constexpr platform::Key kCtrlP{platform::ch::kCtrlP, platform::scan::kAltP};
// Has no character of its own, unlike kTab, so only the scan code tells it. Extended must stay
// constexpr and above these constants, which are computed from it.
inline constexpr platform::Key kShiftTab = Extended(platform::scan::kShiftTab);
inline constexpr platform::Key kAltS = Extended(platform::scan::kAltS);
inline constexpr platform::Key kAltX = Extended(platform::scan::kAltX);
inline constexpr platform::Key kAltC = Extended(platform::scan::kAltC);
inline constexpr platform::Key kF1 = Extended(platform::scan::kF1);
inline constexpr platform::Key kUp = Extended(platform::scan::kUp);
inline constexpr platform::Key kDown = Extended(platform::scan::kDown);
inline constexpr platform::Key kLeft = Extended(platform::scan::kLeft);
inline constexpr platform::Key kRight = Extended(platform::scan::kRight);
inline constexpr platform::Key kDel = Extended(platform::scan::kDel);
inline constexpr platform::Key kAltF7 = Extended(platform::scan::kAltF7);

}  // namespace testing_keys
