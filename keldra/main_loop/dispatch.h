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

}  // namespace keldra
