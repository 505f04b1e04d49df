/*
 * Holds the filter model choice and the matching frequency shifts, writing its notices straight
 * into the text window at the cursor. Turning the KELDRA model on aligns state.modeLock to the
 * operating mode and records the reference frequency; turning it off clears the lock and the AFSK
 * variant. RetuneForMode later uses that lock as the starting point for a shift, so it has to
 * reflect the mode before the change.
 */
#include "keldra/radio/filter_model_ops.h"

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/frequency.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/text_window.h"

namespace keldra {

namespace {
bool IsLowerSide(ModeLock lock) {
  return lock == ModeLock::Lsb || lock == ModeLock::Fsk;
}
// Usb and None belong to neither group; Usb is tested by itself in RetuneForMode.
bool IsCarrierFamily(ModeLock lock) {
  return lock == ModeLock::Cw || lock == ModeLock::AmFm;
}
}  // namespace

void FilterModelOps::AlignFilterLock() {
  state.modeLock = keldra::AlignFilterLock(radio_.operatingMode());
}

// Without resetting the step, later mode changes would still shift by the AFSK mark.
void FilterModelOps::LeaveAfskVariant() {
  afskFilterModel = false;
  state.retuneStep = state.bfoOffsetHz / 10;
}

void FilterModelOps::ToggleStandardFilters() {
  RadioStatus& r = radio_;
  redraw_.Request(Redraw::FilterModel);
  if (keldraFilterModel) {
    LeaveAfskVariant();
    keldraFilterModel = false;
    state.modeLock = ModeLock::None;
    window_.Write("Standard FT-980 Filter Configuration...");
    return;
  }
  messages_.ShowMessage(afskFilterModel ? MessageCode::KeldraAfskConfiguration
                                        : MessageCode::KeldraConfiguration);
  // Only the column is set; the row stays where ShowMessage left the cursor, and the three writes
  // below continue from there.
  window_.GotoXY(30, window_.WhereY());
  keldraFilterModel = true;
  AlignFilterLock();
  window_.Write("Filters Realigned to ");
  window_.Write(ModeText(r.operatingMode()));
  window_.Write(" lock");
  referenceFreq = r.operatingFreq();
}

void FilterModelOps::ToggleAfsk() {
  if (afskFilterModel) {
    LeaveAfskVariant();
    messages_.ShowMessage(MessageCode::KeldraConfiguration);
  } else {
    afskFilterModel = true;
    if (keldraFilterModel) {
      messages_.ShowMessage(MessageCode::KeldraAfskConfiguration);
    } else {
      // The model is off here, so this call turns it on, aligns the lock and takes the reference
      // frequency.
      ToggleStandardFilters();
    }
    // Integer division drops the last digit: a mark of 2125 Hz gives a step of 212.
    state.retuneStep = state.afskMarkHz / 10;
  }
  redraw_.Request(Redraw::FilterModel);
}

// Unlike the toggles, this changes the model without writing any text.
void FilterModelOps::SelectModel(bool keldraModel) {
  RadioStatus& r = radio_;
  if (keldraModel == keldraFilterModel) return;
  keldraFilterModel = keldraModel;
  if (keldraModel) {
    AlignFilterLock();
    referenceFreq = r.operatingFreq();
  } else {
    LeaveAfskVariant();
    state.modeLock = ModeLock::None;
  }
  redraw_.Request(Redraw::FilterModel);
}

void FilterModelOps::SetBfoOffset(int hz) {
  state.bfoOffsetHz = hz;
  if (!afskFilterModel) state.retuneStep = hz / 10;
  redraw_.Request(Redraw::FilterModel);
}

void FilterModelOps::SetAfskMark(int hz) {
  state.afskMarkHz = hz;
  if (afskFilterModel) state.retuneStep = hz / 10;
  redraw_.Request(Redraw::FilterModel);
}

void FilterModelOps::RetuneForMode() {
  RadioStatus& r = radio_;
  // With the standard model in use, modeChanged is left as it is.
  if (!keldraFilterModel || !exchange_.modeChanged) return;
  const int d = state.retuneStep;
  // The mask keeps the low 15 bits of the step before doubling; 150 gives 300.
  const int twoD = 2 * (d & 0x7FFF);
  const int tones = state.afskSpaceHz / 10 + state.afskMarkHz / 10;
  const ModeLock before = state.modeLock;
  const ModeCode mode = r.operatingMode();
  const ModeLock now = keldra::AlignFilterLock(mode);
  int shift = 0;
  if (now == ModeLock::Lsb || now == ModeLock::Fsk) {
    if (IsCarrierFamily(before)) shift = d;
    if (before == ModeLock::Usb) shift = afskFilterModel ? tones : twoD;
  } else if (now == ModeLock::Usb) {
    // The signs mirror the branch above, so going from Cw to Lsb and back, or to Usb and back,
    // ends on the starting frequency.
    if (IsCarrierFamily(before)) shift = -d;
    if (IsLowerSide(before)) shift = afskFilterModel ? -tones : -twoD;
  } else if (IsCarrierFamily(now)) {
    if (IsLowerSide(before)) shift = -d;
    if (before == ModeLock::Usb) shift = d;
  }
  if (shift != 0) frequency_.StepFrequency(shift, true);
  if (mode <= ModeCode::Fm) AlignFilterLock();
  redraw_.Request(Redraw::FilterModel);
  // Cleared so that one mode change is handled once.
  exchange_.modeChanged = false;
}

}  // namespace keldra
