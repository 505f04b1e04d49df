#include "keldra/radio/filter_model_ops.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {
bool IsLowerSide(ModeLock lock) {
  return lock == ModeLock::Lsb || lock == ModeLock::Fsk;
}
bool IsCarrierFamily(ModeLock lock) {
  return lock == ModeLock::Cw || lock == ModeLock::AmFm;
}
}  // namespace

void FilterModelOps::AlignFilterLock() {
  state.modeLock = keldra::AlignFilterLock(k_.radio.operatingMode());
}

void FilterModelOps::LeaveAfskVariant() {
  k_.filterModel.afskFilterModel = false;
  state.retuneStep = state.bfoOffsetHz / 10;
}

void FilterModelOps::ToggleStandardFilters() {
  RadioStatus& r = k_.radio;
  k_.redraw.Request(Redraw::FilterModel);
  if (k_.filterModel.keldraFilterModel) {
    LeaveAfskVariant();
    k_.filterModel.keldraFilterModel = false;
    state.modeLock = ModeLock::None;
    k_.window.Write("Standard FT-980 Filter Configuration...");
    return;
  }
  k_.messages.ShowMessage(k_.filterModel.afskFilterModel ? MessageCode::KeldraAfskConfiguration
                                            : MessageCode::KeldraConfiguration);
  k_.window.GotoXY(30, k_.window.WhereY());
  k_.filterModel.keldraFilterModel = true;
  AlignFilterLock();
  k_.window.Write("Filters Realigned to ");
  k_.window.Write(ModeText(r.operatingMode()));
  k_.window.Write(" lock");
  referenceFreq = r.operatingFreq();
}

void FilterModelOps::ToggleAfsk() {
  RadioStatus& r = k_.radio;
  if (k_.filterModel.afskFilterModel) {
    LeaveAfskVariant();
    k_.messages.ShowMessage(MessageCode::KeldraConfiguration);
  } else {
    k_.filterModel.afskFilterModel = true;
    if (k_.filterModel.keldraFilterModel) {
      k_.messages.ShowMessage(MessageCode::KeldraAfskConfiguration);
    } else {
      ToggleStandardFilters();
    }
    state.retuneStep = state.afskMarkHz / 10;
  }
  k_.redraw.Request(Redraw::FilterModel);
}

void FilterModelOps::SelectModel(bool keldraModel) {
  RadioStatus& r = k_.radio;
  if (keldraModel == k_.filterModel.keldraFilterModel) return;
  k_.filterModel.keldraFilterModel = keldraModel;
  if (keldraModel) {
    AlignFilterLock();
    referenceFreq = r.operatingFreq();
  } else {
    LeaveAfskVariant();
    state.modeLock = ModeLock::None;
  }
  k_.redraw.Request(Redraw::FilterModel);
}

void FilterModelOps::SetBfoOffset(int hz) {
  state.bfoOffsetHz = hz;
  if (!k_.filterModel.afskFilterModel) state.retuneStep = hz / 10;
  k_.redraw.Request(Redraw::FilterModel);
}

void FilterModelOps::SetAfskMark(int hz) {
  state.afskMarkHz = hz;
  if (k_.filterModel.afskFilterModel) state.retuneStep = hz / 10;
  k_.redraw.Request(Redraw::FilterModel);
}

void FilterModelOps::RetuneForMode() {
  RadioStatus& r = k_.radio;
  if (!k_.filterModel.keldraFilterModel || !k_.exchange.modeChanged) return;
  const int d = state.retuneStep;
  const int twoD = 2 * (d & 0x7FFF);
  const int tones = state.afskSpaceHz / 10 + state.afskMarkHz / 10;
  const ModeLock before = state.modeLock;
  const ModeCode mode = r.operatingMode();
  const ModeLock now = keldra::AlignFilterLock(mode);
  int shift = 0;
  if (now == ModeLock::Lsb || now == ModeLock::Fsk) {
    if (IsCarrierFamily(before)) shift = d;
    if (before == ModeLock::Usb) shift = k_.filterModel.afskFilterModel ? tones : twoD;
  } else if (now == ModeLock::Usb) {
    if (IsCarrierFamily(before)) shift = -d;
    if (IsLowerSide(before)) shift = k_.filterModel.afskFilterModel ? -tones : -twoD;
  } else if (IsCarrierFamily(now)) {
    if (IsLowerSide(before)) shift = -d;
    if (before == ModeLock::Usb) shift = d;
  }
  if (shift != 0) k_.frequency.StepFrequency(shift, true);
  if (mode <= ModeCode::Fm) AlignFilterLock();
  k_.redraw.Request(Redraw::FilterModel);
  k_.exchange.modeChanged = false;
}

}  // namespace keldra
