/*
 * Sounds the signals on the machine; Alarm goes through Chirp, so one check of soundOn silences
 * both.
 */
#include "keldra/screen/sound.h"

namespace keldra {

void Sound::Beep() {
  if (soundOn) machine_.Bell();
}

void Sound::Chirp(int hz, int ms) {
  if (!soundOn) return;
  machine_.Tone(hz, ms);
  machine_.Tone(hz / 2, ms / 2);
}

void Sound::Alarm() {
  static constexpr int kNotes[] = {800, 400, 1000, 600, 800, 400};
  for (int hz : kNotes) Chirp(hz, 40);
}

}  // namespace keldra
