#include "keldra/radio/setup.h"

#include <cstdlib>

#include "keldra/keldra.h"

namespace keldra {

namespace {

constexpr int kToggleWaitMs = 300;
constexpr Bcd4Freq kWwv = {0x01, 0x00, 0x00, 0x00};  // 10 MHz

uint8_t SetupAt(const SavedSetup& setup, int position) {
  return setup[position - 1];
}
Bcd4Freq SetupFreqAt(const SavedSetup& setup, int position) {
  return {setup[position - 1], setup[position], setup[position + 1], setup[position + 2]};
}

CatCommand SelectionCommand(uint8_t selection) {
  switch (selection) {
    case 1: return CmdSelectMem;
    case 2: return CmdSelectRxM;
    case 3: return CmdSelectRxV;
    default: return CmdSelectVfo;
  }
}

}  // namespace

Setups::Setups(Keldra& keldra) : k_(keldra) {}

void Setups::Reset() {
  timeFreqBcd = {0x00, 0x50, 0x00, 0x00};
  timeFreqText = "05000000";
}

bool Setups::SetTimeFreq(std::string_view freqText) {
  if (freqText.size() != 7) return false;
  for (char c : freqText) {
    if (c < '0' || c > '9') return false;
  }
  timeFreqBcd = BcdFromFreqText(freqText);
  timeFreqText = std::string(freqText) + "0";
  return true;
}

void Setups::ReadAndRemember() {
  k_.exchange.SendAndRead(CmdReadStatus);
  k_.radio.TakeSnapshot(k_.setups.savedSetup);
}

void Setups::RestoreSetup() {
  RadioStatus& r = k_.radio;
  Exchange& x = k_.exchange;
  const SavedSetup s = k_.setups.savedSetup;
  x.SendAndRead(CmdReadStatus);

  if (SetupAt(s, status::kMemoryChannel.position) != r.memoryChannel()) {
    x.SendAndRead(WithParam(CmdSelectChannel, SetupAt(s, status::kMemoryChannel.position)));
  }
  if (SetupFreqAt(s, status::kHamVfoFreq.position) != r.hamVfoFreq()) {
    if (!r.hamSelected) x.SendAndRead(CmdSelectHam);
    k_.frequency.SetFrequencyFromSetup(status::kHamVfoFreq.position);
  }
  if (SetupFreqAt(s, status::kGenVfoFreq.position) != r.genVfoFreq()) {
    if (r.hamSelected) x.SendAndRead(CmdSelectGen);
    k_.frequency.SetFrequencyFromSetup(status::kGenVfoFreq.position);
  }
  const uint8_t band = SetupAt(s, status::kOperatingBand.position);
  if (band != r.operatingBand()) x.SendAndRead(band == kBandHam ? CmdSelectHam : CmdSelectGen);
  const auto mode = static_cast<ModeCode>(SetupAt(s, status::kOperatingMode.position));
  if (mode != r.operatingMode()) k_.modes.SetMode(mode);
  const uint8_t selection = SetupAt(s, status::kSelection.position);
  if (selection != static_cast<uint8_t>(r.selection())) x.SendAndRead(SelectionCommand(selection));
  const uint8_t width = SetupAt(s, status::kIfWidth.position);
  if (width != r.ifWidth()) x.SendAndRead(WithParam(CmdSetIfWidth, width));
  const uint8_t shift = SetupAt(s, status::kIfShift.position);
  if (shift != r.ifShift()) x.SendAndRead(WithParam(CmdSetIfShift, shift));

  const RitState rit = RitStateOf(SetupAt(s, status::kRitState.position));
  if (rit != RitState::Off) {
    k_.window.Write("Reseting RIT frequency...");
    // The VFO clarifier frequency as it was kept, then the clarifier off
    // and on again in the kept state, even when it is off now or on in
    // another: its offset is back at zero, to be stepped out anew. The
    // steps would move the dial while the clarifier is off.
    for (int p = status::kVfoClarifier.position; p < status::kVfoClarifier.position + 4; ++p) {
      r.Set(p, SetupAt(s, p));
    }
    k_.clarifier.ResetToState(rit);
    const int32_t offset =
        selection != 0 ? ClarifierOffset(r, status::kMemoryClarifier.position, status::kMemoryFreq.position)
                       : ClarifierOffset(r, status::kVfoClarifier.position, status::kOperatingFreq.position);
    const bool up = offset > 0;
    const int32_t units = std::abs(offset);
    for (int32_t i = 0; i < units / 10; ++i) x.SendAndRead(up ? CmdStep100Up : CmdStep100Down);
    for (int32_t i = 0; i < units % 10; ++i) x.SendAndRead(up ? CmdStep10Up : CmdStep10Down);
    x.SendAndRead(CmdReadStatus);
    return;
  }
  // Kept with the clarifier off: off now too, before the frequency, which
  // the radio would otherwise show with the offset added.
  if (r.ritOn) k_.clarifier.RitOff();
  // Only what differs is sent: a restore with nothing changed reads the
  // status and stops.
  if (selection == 0 && SetupFreqAt(s, status::kOperatingFreq.position) != r.operatingFreq()) {
    k_.frequency.SetFrequencyFromSetup(status::kOperatingFreq.position);
  }
}

void Setups::SaveSetupA() {
  k_.window.Write("Frequency/Mode Set Saved");
  ReadAndRemember();
  k_.setups.setupA = k_.setups.savedSetup;
}

void Setups::ToggleSetups() {
  RadioStatus& r = k_.radio;
  ReadAndRemember();
  k_.setups.setupB = k_.setups.savedSetup;
  k_.setups.savedSetup = k_.setups.setupA;
  k_.window.Write("Frequency/Mode Set Toggle");
  k_.machine.Delay(kToggleWaitMs);
  RestoreSetup();
  k_.setups.setupA = k_.setups.setupB;
  k_.frequency.AfterFrequencyChange();
}

void Setups::ListenTimeSignal(bool alternate) {
  Exchange& x = k_.exchange;
  ReadAndRemember();
  k_.tabs.SetTabs(false);
  x.SendAndRead(CmdSelectVfo);
  x.SendAndRead(CmdSelectGen);
  x.SendAndRead(WithFrequency(CmdSetFrequency, alternate ? timeFreqBcd : kWwv));
  k_.modes.SetMode(ModeCode::Amw);
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  RestoreSetup();
  SavedWindowState saved(k_.window);
  k_.window.FullScreenWindow();
  k_.window.GotoXY(1, 1);
  k_.window.ClearToEndOfLine();
  k_.window.Write("Setup restored...");
}

void Setups::CopyMemoryToVfo() {
  RadioStatus& r = k_.radio;
  k_.exchange.SendAndRead(CmdSelectMem);
  ReadAndRemember();
  k_.setups.savedSetup[status::kSelection.position - 1] = 0;
  const ModeCode memoryMode = r.memoryMode();
  k_.exchange.SendAndRead(CmdSelectVfo);
  RestoreSetup();
  if (memoryMode != r.operatingMode()) k_.modes.SetMode(memoryMode);
  k_.keys.SetLastKey(kKeyHandled);
}

void Setups::AlignVfos() {
  RadioStatus& r = k_.radio;
  if (r.memorySelected) {
    k_.messages.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  k_.exchange.SendAndRead(CmdReadStatus);
  ReadAndRemember();
  k_.exchange.SendAndRead(r.hamSelected ? CmdSelectGen : CmdSelectHam);
  // The VFO just left gives its frequency to the one now selected.
  k_.frequency.SetFrequencyFromSetup(r.hamSelected ? status::kGenVfoFreq.position
                                                   : status::kHamVfoFreq.position);
  k_.exchange.SendAndRead(CmdReadStatus);
  if (r.hamVfoFreq() != r.genVfoFreq()) {
    RestoreSetup();
    k_.messages.ShowMessage(MessageCode::BeyondCapability);
  } else {
    k_.window.Write("VFO Alignment  HAM=GEN");
  }
}

}  // namespace keldra
