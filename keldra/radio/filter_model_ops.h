// Switching the filter model (Alt-F3 the KELDRA model, Alt-F4 its AFSK
// variant) and re-tuning the radio when the mode changes, so that a signal
// stays in the passband.
#pragma once

#include "keldra/radio/filter_model.h"
#include "keldra/radio/frequency_text.h"

namespace keldra {

class Keldra;

class FilterModelOps {
 public:
  explicit FilterModelOps(Keldra& keldra) : k_(keldra) {}

  void ToggleStandardFilters();
  void ToggleAfsk();
  // modeLock from the operating mode.
  void AlignFilterLock();
  // Only with the KELDRA model and a mode sent since the display last drew.
  void RetuneForMode();

  FilterModelState state;
  // The operating frequency when the model was aligned (the IF display's
  // reference).
  Bcd4Freq referenceFreq{};

 private:
  Keldra& k_;
};

}  // namespace keldra
