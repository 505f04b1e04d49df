// Sound signals and the two hardware queries the program makes of the PC.
#include "keldra/keldra.h"
#include "keldra/screen/screen.h"

namespace keldra {

bool Screen::PrinterReady() {
  return k_.machine.PrinterReady();
}

int Screen::SerialPortCount() {
  return k_.machine.SerialPortCount();
}

void Screen::Beep() {
  if (soundOn) k_.machine.Bell();
}

// A tone and its lower octave at half the length.
void Screen::Chirp(int hz, int ms) {
  if (!soundOn) return;
  k_.machine.Tone(hz, ms);
  k_.machine.Tone(hz / 2, ms / 2);
}

void Screen::Alarm() {
  static constexpr int kNotes[] = {800, 400, 1000, 600, 800, 400};
  for (int hz : kNotes) Chirp(hz, 40);
}

}  // namespace keldra
