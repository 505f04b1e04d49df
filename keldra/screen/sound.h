// The sound signals of keldra: the bell, chirps and the alarm tune, all
// silent while sound is off (SOUND=NO).
#pragma once

#include "platform/machine.h"

namespace keldra {

class Sound {
 public:
  explicit Sound(platform::Machine& machine) : machine_(machine) {}

  void Beep();
  // A tone and its lower octave at half the length.
  void Chirp(int hz, int ms);
  void Alarm();
  void SetSound(bool on) { soundOn = on; }

  bool soundOn = true;

 private:
  platform::Machine& machine_;
};

}  // namespace keldra
