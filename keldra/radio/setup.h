// Setup snapshot and restore: the radio's frequency/mode set read and
// remembered, and put back onto the radio.
#pragma once

#include "keldra/radio/radio_status.h"

namespace keldra {

class Keldra;

class Setups {
 public:
  explicit Setups(Keldra& keldra);
  // Reads the whole status and keeps positions 1-52 in savedSetup.
  void ReadAndRemember();
  // Applies a kept setup to the radio.
  void RestoreSetup(const SavedSetup& setup);

 private:
  Keldra& k_;
};

}  // namespace keldra
