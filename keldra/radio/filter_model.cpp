/*
 * Switches between the radio's standard filter model and the KELDRA model with its AFSK variant,
 * and shifts the frequency when the mode changes. state.modeLock remembers the mode family last
 * aligned to; RetuneForMode compares it with the family of the current mode to find the shift. The
 * size of the shift comes from state.retuneStep, which follows the BFO offset, or the AFSK mark
 * while that variant is on.
 */
#include "keldra/radio/filter_model.h"

#include <string>

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/frequency.h"

namespace keldra {

namespace {
// The realigned lock is told from this column of the cursor's row.
constexpr int kRealignedColumn = 30;

// Lsb and Fsk shift alike, so a change between them needs no re-tuning.
bool IsLowerSide(ModeLock lock) {
  return lock == ModeLock::Lsb || lock == ModeLock::Fsk;
}
bool IsCarrierFamily(ModeLock lock) {
  return lock == ModeLock::Cw || lock == ModeLock::AmFm;
}
}  // namespace

void FilterModel::AlignFilterLock() {
  state.modeLock = keldra::AlignFilterLock(radio_.operatingMode());
}

void FilterModel::LeaveAfskVariant() {
  afskFilterModel = false;
  // In 10 Hz units, so an offset of 1500 Hz gives 150.
  state.retuneStep = state.bfoOffsetHz / 10;
}

void FilterModel::ToggleStandardFilters() {
  RadioStatus& r = radio_;
  redraw_.Request(Redraw::FilterModel);
  if (keldraFilterModel) {
    LeaveAfskVariant();
    keldraFilterModel = false;
    state.modeLock = ModeLock::None;
    notices_.Notice("Standard FT-980 Filter Configuration...");
    return;
  }
  // ToggleAfsk sets its flag before calling here, which is what selects the AFSK message.
  notices_.ShowMessage(afskFilterModel ? MessageCode::KeldraAfskConfiguration
                                       : MessageCode::KeldraConfiguration);
  keldraFilterModel = true;
  AlignFilterLock();
  notices_.NoticeAtColumn(kRealignedColumn,
                          "Filters Realigned to " + std::string(ModeText(r.operatingMode())) + " lock");
  referenceFreq = r.operatingFreq();
}

void FilterModel::ToggleAfsk() {
  if (afskFilterModel) {
    LeaveAfskVariant();
    notices_.ShowMessage(MessageCode::KeldraConfiguration);
  } else {
    afskFilterModel = true;
    if (keldraFilterModel) {
      notices_.ShowMessage(MessageCode::KeldraAfskConfiguration);
    } else {
      ToggleStandardFilters();
    }
    state.retuneStep = state.afskMarkHz / 10;
  }
  redraw_.Request(Redraw::FilterModel);
}

void FilterModel::SelectModel(bool keldraModel) {
  RadioStatus& r = radio_;
  // Choosing the model already in use keeps its reference frequency and AFSK variant.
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

void FilterModel::SetBfoOffset(int hz) {
  state.bfoOffsetHz = hz;
  // With AFSK on, the offset is only stored; LeaveAfskVariant puts it to use later.
  if (!afskFilterModel) state.retuneStep = hz / 10;
  redraw_.Request(Redraw::FilterModel);
}

void FilterModel::SetAfskMark(int hz) {
  state.afskMarkHz = hz;
  if (afskFilterModel) state.retuneStep = hz / 10;
  redraw_.Request(Redraw::FilterModel);
}

void FilterModel::RetuneForMode() {
  RadioStatus& r = radio_;
  if (!keldraFilterModel || !exchange_.modeChanged) return;
  const int d = state.retuneStep;
  const int twoD = 2 * (d & 0x7FFF);
  // Each tone is divided separately: 2295 and 2125 Hz give 229 + 212 = 441.
  const int tones = state.afskSpaceHz / 10 + state.afskMarkHz / 10;
  // Must be read before AlignFilterLock overwrites it below. A lock of None matches no case and
  // leaves the shift at 0.
  const ModeLock before = state.modeLock;
  const ModeCode mode = r.operatingMode();
  const ModeLock now = keldra::AlignFilterLock(mode);
  int shift = 0;
  if (now == ModeLock::Lsb || now == ModeLock::Fsk) {
    // With d = 150 and AFSK off, Cw to Lsb shifts +150 and Usb to Lsb +300, the same as going from
    // Usb to Cw and on to Lsb.
    if (IsCarrierFamily(before)) shift = d;
    if (before == ModeLock::Usb) shift = afskFilterModel ? tones : twoD;
  } else if (now == ModeLock::Usb) {
    if (IsCarrierFamily(before)) shift = -d;
    if (IsLowerSide(before)) shift = afskFilterModel ? -tones : -twoD;
  } else if (IsCarrierFamily(now)) {
    if (IsLowerSide(before)) shift = -d;
    if (before == ModeLock::Usb) shift = d;
  }
  if (shift != 0) frequency_.StepFrequency(shift, true);
  // For a mode code above Fm the earlier lock stays, and the next change is measured from it.
  if (mode <= ModeCode::Fm) AlignFilterLock();
  redraw_.Request(Redraw::FilterModel);
  exchange_.modeChanged = false;
}

}  // namespace keldra
