// Switching the filter model (Alt-F3 the KELDRA model, Alt-F4 its AFSK
// variant) and re-tuning the radio when the mode changes, so that a signal
// stays in the passband.
#pragma once

#include "keldra/link/frequency_text.h"
#include "keldra/radio/filter_model_state.h"

namespace keldra {

class Exchange;
class Frequency;
class Notices;
class RadioStatus;
class RedrawSet;

class FilterModel {
 public:
  FilterModel(RedrawSet& redraw, RadioStatus& radio, Notices& notices, Exchange& exchange,
              Frequency& frequency)
      : redraw_(redraw), radio_(radio), notices_(notices), exchange_(exchange), frequency_(frequency) {}

  void ToggleStandardFilters();
  void ToggleAfsk();
  // modeLock from the operating mode.
  void AlignFilterLock();
  // Only with the KELDRA model and a mode sent since the display last drew.
  void RetuneForMode();
  // The model chosen by KELDRA=YES (own) or FT980=YES (the radio's).
  void SelectModel(bool keldraModel);
  // The BFO offset (BFO=) and the AFSK mark tone (AFSKMARK=); the re-tuning
  // amount follows the one in use.
  void SetBfoOffset(int hz);
  void SetAfskMark(int hz);

  FilterModelState state;
  // The model in use: KELDRA when set, else YAESU; the AFSK variant counts
  // only with the KELDRA model.
  bool keldraFilterModel = false;
  bool afskFilterModel = false;
  // The operating frequency when the model was aligned (the IF display's
  // reference).
  Bcd4Freq referenceFreq{};

 private:
  // The AFSK variant off, and the re-tuning back at the BFO.
  void LeaveAfskVariant();
  RedrawSet& redraw_;
  RadioStatus& radio_;
  Notices& notices_;
  Exchange& exchange_;
  Frequency& frequency_;
};

}  // namespace keldra
