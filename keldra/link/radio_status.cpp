/*
 * Turns the raw status bytes into display texts, frequencies and flags. Set and SetFreqAt change
 * only the image, so DeriveStatusFlags must run afterwards before the flags match it. Unknown
 * codes give an empty text, except in BandText, where whatever is not HAM reads "GEN".
 */
#include "keldra/link/radio_status.h"

#include <iterator>

#include "ft980/cat.h"

namespace keldra {

namespace {
constexpr std::string_view kSelectionTexts[] = {"VFO", "MEM", "RxM", "RxV"};

}  // namespace

std::string_view ModeText(ModeCode mode) {
  const auto index = static_cast<uint8_t>(mode);
  return index < ft980::kModeNames.size() ? ft980::kModeNames[index] : "";
}

std::string_view BandText(uint8_t band) {
  return band == kBandHam ? "HAM" : "GEN";
}

std::string_view SelectionText(Selection sel) {
  const auto index = static_cast<uint8_t>(sel);
  return index < std::size(kSelectionTexts) ? kSelectionTexts[index] : "";
}

std::string_view RitText(uint8_t rit) {
  switch (static_cast<ft980::RitState>(rit)) {
    case ft980::RitState::Off: return "OFF";
    case ft980::RitState::Rx: return "Rx";
    case ft980::RitState::Tx: return "Tx";
    case ft980::RitState::Both: return "Tx=Rx";
    default: return "";
  }
}

// Both values become signed before subtracting, so a lower clarified frequency gives a negative
// result: 1425000 less 1425010 is -10, or -100 Hz.
int32_t ClarifierOffset(const RadioStatus& r, int p, int q) {
  return static_cast<int32_t>(UnitsFromBcd(r.FreqAt(p))) - static_cast<int32_t>(UnitsFromBcd(r.FreqAt(q)));
}

// Position must be 1 to 145: four bytes are read without a bounds check.
Bcd4Freq RadioStatus::FreqAt(int position) const {
  return {At(position), At(position + 1), At(position + 2), At(position + 3)};
}

void RadioStatus::SetFreqAt(int position, const Bcd4Freq& freq) {
  for (int i = 0; i < 4; ++i) Set(position + i, freq[i]);
}

void RadioStatus::DeriveStatusFlags() {
  // A band byte that is neither HAM nor GEN leaves the flag as it was.
  if (operatingBand() == kBandHam) hamSelected = true;
  if (operatingBand() == kBandGen) hamSelected = false;
  if (vfoBand() == kBandHam) vfoHamSelected = true;
  if (vfoBand() == kBandGen) vfoHamSelected = false;
  const Selection sel = selection();
  // Codes above 3 count as split too, but never as memory selected.
  splitActive = sel == Selection::RxM || sel == Selection::RxV || static_cast<uint8_t>(sel) > 3;
  memoryLocked = memoryShift() == 0;
  memorySelected = sel == Selection::Mem || sel == Selection::RxM;
  ritOn = ritState() != 0;
  fskMode = operatingMode() == ModeCode::Fsk;
  tabsOn = tabsActive() != 0;
  cwMode = operatingMode() == ModeCode::Cww || operatingMode() == ModeCode::Cwn;
  transmitting = (txFlags() & 0x01) != 0;
}

void RadioStatus::TakeSnapshot(SavedSetup& setup) const {
  for (int i = 0; i < kSetupLength; ++i) setup[i] = image_[i];
}

// The tagged constructor is needed here: the default one calls this method and would recurse
// without end.
void RadioStatus::ResetOperatingState() {
  *this = RadioStatus(Uninitialised{});
}

}  // namespace keldra
