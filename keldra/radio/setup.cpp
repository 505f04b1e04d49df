#include "keldra/radio/setup.h"

#include <algorithm>
#include <cstdlib>

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/modes.h"
#include "keldra/radio/tabs.h"
#include "platform/machine.h"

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

Setups::Setups(platform::Machine& machine, RadioStatus& radio, Notices& notices, Exchange& exchange,
               Frequency& frequency, Tabs& tabs, Modes& modes, Clarifier& clarifier)
    : machine_(machine),
      radio_(radio),
      notices_(notices),
      exchange_(exchange),
      frequency_(frequency),
      tabs_(tabs),
      modes_(modes),
      clarifier_(clarifier) {}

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
  exchange_.SendAndRead(CmdReadStatus);
  radio_.TakeSnapshot(savedSetup);
}

void Setups::RestoreSetup() {
  RadioStatus& r = radio_;
  Exchange& x = exchange_;
  const SavedSetup s = savedSetup;
  x.SendAndRead(CmdReadStatus);
  // A clarifier on now goes off before any frequency: the radio refuses a
  // frequency while it is on. Kept on, it comes back in its kept state at
  // the end.
  if (r.ritOn) clarifier_.RitOff();

  if (SetupAt(s, status::kMemoryChannel.position) != r.memoryChannel()) {
    x.SendAndRead(WithParam(CmdSelectChannel, SetupAt(s, status::kMemoryChannel.position)));
  }
  if (SetupFreqAt(s, status::kHamVfoFreq.position) != r.hamVfoFreq()) {
    if (!r.hamSelected) x.SendAndRead(CmdSelectHam);
    frequency_.SetFrequencyFromSetup(status::kHamVfoFreq.position);
  }
  if (SetupFreqAt(s, status::kGenVfoFreq.position) != r.genVfoFreq()) {
    if (r.hamSelected) x.SendAndRead(CmdSelectGen);
    frequency_.SetFrequencyFromSetup(status::kGenVfoFreq.position);
  }
  const uint8_t band = SetupAt(s, status::kOperatingBand.position);
  if (band != r.operatingBand()) x.SendAndRead(band == kBandHam ? CmdSelectHam : CmdSelectGen);
  const auto mode = static_cast<ModeCode>(SetupAt(s, status::kOperatingMode.position));
  if (mode != r.operatingMode()) modes_.SetMode(mode);
  const uint8_t selection = SetupAt(s, status::kSelection.position);
  if (selection != static_cast<uint8_t>(r.selection())) x.SendAndRead(SelectionCommand(selection));
  const uint8_t width = SetupAt(s, status::kIfWidth.position);
  if (width != r.ifWidth()) x.SendAndRead(WithParam(CmdSetIfWidth, width));
  const uint8_t shift = SetupAt(s, status::kIfShift.position);
  if (shift != r.ifShift()) x.SendAndRead(WithParam(CmdSetIfShift, shift));

  const RitState rit = RitStateOf(SetupAt(s, status::kRitState.position));
  if (rit != RitState::Off) {
    notices_.Notice("Reseting RIT frequency...");
    // The VFO clarifier frequency as it was kept, then the clarifier off
    // and on again in the kept state, even when it is off now or on in
    // another: its offset is back at zero, to be stepped out anew. The
    // steps would move the dial while the clarifier is off.
    for (int p = status::kVfoClarifier.position; p < status::kVfoClarifier.position + 4; ++p) {
      r.Set(p, SetupAt(s, p));
    }
    clarifier_.ResetToState(rit);
    const int32_t offset =
        selection != 0 ? ClarifierOffset(r, status::kMemoryClarifier.position, status::kMemoryFreq.position)
                       : ClarifierOffset(r, status::kVfoClarifier.position, status::kOperatingFreq.position);
    const bool up = offset > 0;
    // The clarifier stops at its limit: a saved offset beyond it (a status
    // garbled on the line) is stepped only that far.
    const int32_t units = std::min(std::abs(offset), ft980::kClarifierLimit10Hz);
    for (int32_t i = 0; i < units / 10; ++i) x.SendAndRead(up ? CmdStep100Up : CmdStep100Down);
    for (int32_t i = 0; i < units % 10; ++i) x.SendAndRead(up ? CmdStep10Up : CmdStep10Down);
    x.SendAndRead(CmdReadStatus);
    return;
  }
  // Only what differs is sent: a restore with nothing changed reads the
  // status and stops.
  if (selection == 0 && SetupFreqAt(s, status::kOperatingFreq.position) != r.operatingFreq()) {
    frequency_.SetFrequencyFromSetup(status::kOperatingFreq.position);
  }
}

void Setups::SaveSetupA() {
  notices_.Notice("Frequency/Mode Set Saved");
  ReadAndRemember();
  setupA = savedSetup;
}

void Setups::ToggleSetups() {
  ReadAndRemember();
  setupB = savedSetup;
  savedSetup = setupA;
  notices_.Notice("Frequency/Mode Set Toggle");
  machine_.Delay(kToggleWaitMs);
  RestoreSetup();
  setupA = setupB;
  frequency_.AfterFrequencyChange();
}

void Setups::TuneTimeSignal(bool alternate) {
  Exchange& x = exchange_;
  ReadAndRemember();
  tabs_.SetTabs(false);
  x.SendAndRead(CmdSelectVfo);
  x.SendAndRead(CmdSelectGen);
  x.SendAndRead(WithFrequency(CmdSetFrequency, alternate ? timeFreqBcd : kWwv));
  modes_.SetMode(ModeCode::Amw);
}

void Setups::CopyMemoryToVfo() {
  RadioStatus& r = radio_;
  exchange_.SendAndRead(CmdSelectMem);
  ReadAndRemember();
  savedSetup[status::kSelection.position - 1] = 0;
  const ModeCode memoryMode = r.memoryMode();
  exchange_.SendAndRead(CmdSelectVfo);
  RestoreSetup();
  if (memoryMode != r.operatingMode()) modes_.SetMode(memoryMode);
  notices_.MarkKeyHandled();
}

void Setups::AlignVfos() {
  RadioStatus& r = radio_;
  if (r.memorySelected) {
    notices_.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  exchange_.SendAndRead(CmdReadStatus);
  ReadAndRemember();
  exchange_.SendAndRead(r.hamSelected ? CmdSelectGen : CmdSelectHam);
  // The VFO just left gives its frequency to the one now selected.
  frequency_.SetFrequencyFromSetup(r.hamSelected ? status::kGenVfoFreq.position
                                                 : status::kHamVfoFreq.position);
  exchange_.SendAndRead(CmdReadStatus);
  if (r.hamVfoFreq() != r.genVfoFreq()) {
    RestoreSetup();
    notices_.ShowMessage(MessageCode::BeyondCapability);
  } else {
    notices_.Notice("VFO Alignment  HAM=GEN");
  }
}

}  // namespace keldra
