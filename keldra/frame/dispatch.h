// The key dispatchers: single keys (control characters and symbols) and
// extended keys (function keys, arrows, Alt keys), and the typed command
// line that turns words into keys.
#pragma once

#include <cstdint>

namespace keldra {

class Keldra;

void DispatchKey(Keldra& k);
void DispatchExtendedKey(Keldra& k);
// Reads a typed command line and returns the KeyCode it stands for (254:
// not understood); may preset pendingScanCode.
uint8_t ReadTypedCommand(Keldra& k);

namespace scan {
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kAltS = 31;
inline constexpr uint8_t kAltX = 45;
inline constexpr uint8_t kF1 = 59;
inline constexpr uint8_t kShiftF1 = 84;
inline constexpr uint8_t kShiftF10 = 93;
inline constexpr uint8_t kAltF1 = 104;
inline constexpr uint8_t kAltF7 = 110;
inline constexpr uint8_t kAltF10 = 113;
}  // namespace scan

}  // namespace keldra
