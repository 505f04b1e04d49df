// The PC keyboard as the BIOS delivers it: the characters the programs
// compare keys with, and the scan codes of the extended keys (character 0)
// and of the keys whose character alone does not tell them apart. The
// programs, the terminal's key table and the tests all name keys here.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace platform {

namespace ch {
// Ctrl with a letter: the letter's place in the alphabet. Ctrl-G, H, I, J
// and M have the names of what they are as well.
inline constexpr uint8_t kCtrlA = 1, kCtrlB = 2, kCtrlC = 3, kCtrlD = 4, kCtrlE = 5, kCtrlF = 6;
inline constexpr uint8_t kBell = 7;
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kLineFeed = 10;  // Ctrl-J, Ctrl-Enter
inline constexpr uint8_t kCtrlJ = kLineFeed;
inline constexpr uint8_t kCtrlK = 11, kCtrlL = 12;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kCtrlN = 14, kCtrlO = 15, kCtrlP = 16, kCtrlQ = 17, kCtrlR = 18, kCtrlS = 19,
                         kCtrlT = 20, kCtrlU = 21, kCtrlV = 22, kCtrlW = 23, kCtrlX = 24, kCtrlY = 25,
                         kCtrlZ = 26;
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kCtrlBackslash = 28;
inline constexpr uint8_t kCtrlBackspace = 127;
}  // namespace ch

namespace scan {
inline constexpr uint8_t kEsc = 1;
inline constexpr uint8_t kBackspace = 14;
inline constexpr uint8_t kTab = 15;
inline constexpr uint8_t kShiftTab = kTab;  // with character 0
inline constexpr uint8_t kEnter = 28;
inline constexpr uint8_t kSpace = 57;
inline constexpr uint8_t kLetterJ = 36;  // Ctrl-J carries its letter's key
// Alt with a letter: the scan code of the letter's key.
inline constexpr uint8_t kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21, kAltU = 22,
                         kAltI = 23, kAltO = 24, kAltP = 25;
inline constexpr uint8_t kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35, kAltJ = 36,
                         kAltK = 37, kAltL = 38;
inline constexpr uint8_t kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48, kAltN = 49, kAltM = 50;
inline constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                         kF9 = 67, kF10 = 68;
inline constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                         kPgDn = 81, kIns = 82, kDel = 83;
// Shift, Ctrl and Alt with the function keys.
inline constexpr uint8_t kShiftF1 = 84, kShiftF2 = 85, kShiftF3 = 86, kShiftF4 = 87, kShiftF5 = 88,
                         kShiftF6 = 89, kShiftF7 = 90, kShiftF8 = 91, kShiftF9 = 92, kShiftF10 = 93;
inline constexpr uint8_t kCtrlF1 = 94, kCtrlF2 = 95, kCtrlF3 = 96, kCtrlF4 = 97, kCtrlF5 = 98, kCtrlF6 = 99,
                         kCtrlF7 = 100, kCtrlF8 = 101, kCtrlF9 = 102, kCtrlF10 = 103;
inline constexpr uint8_t kAltF1 = 104, kAltF2 = 105, kAltF3 = 106, kAltF4 = 107, kAltF5 = 108, kAltF6 = 109,
                         kAltF7 = 110, kAltF8 = 111, kAltF9 = 112, kAltF10 = 113;
inline constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119;
// Alt with the digits 1 ... 9 and 0.
inline constexpr uint8_t kAlt1 = 120, kAlt2 = 121, kAlt3 = 122, kAlt4 = 123, kAlt5 = 124, kAlt6 = 125,
                         kAlt7 = 126, kAlt8 = 127, kAlt9 = 128, kAlt0 = 129;
inline constexpr uint8_t kCtrlPgUp = 132;
inline constexpr uint8_t kF11 = 133, kShiftF11 = 135, kCtrlF11 = 137, kAltF11 = 139;
inline constexpr uint8_t kCtrlUp = 141, kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147;
}  // namespace scan

// Whole keys, character and scan code.
inline constexpr Key ExtendedKey(uint8_t scanCode) {
  return {0, scanCode};
}
inline constexpr Key kKeyEnter{ch::kEnter, scan::kEnter};
inline constexpr Key kKeyEsc{ch::kEsc, scan::kEsc};
inline constexpr Key kKeyTab{ch::kTab, scan::kTab};
inline constexpr Key kKeyBackspace{ch::kBackspace, scan::kBackspace};
inline constexpr Key kKeyCtrlBackspace{ch::kCtrlBackspace, scan::kBackspace};

}  // namespace platform
