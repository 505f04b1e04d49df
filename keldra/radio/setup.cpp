// Setup snapshot and restore. The restore puts back what start-up needs:
// the kept operating frequency and, when it differs, the kept mode.
#include "keldra/radio/setup.h"

#include "keldra/keldra.h"

namespace keldra {

namespace {
// Positions within a SavedSetup (status positions 1-52, 0-based here).
constexpr int kSetupFreq = 1;  // positions 2-5
constexpr int kSetupMode = 5;  // position 6
}  // namespace

Setups::Setups(Keldra& keldra) : k_(keldra) {}

void Setups::ReadAndRemember() {
  k_.exchange.SendAndRead(CmdReadStatus);
  k_.radio.TakeSnapshot(k_.radio.savedSetup);
}

void Setups::RestoreSetup(const SavedSetup& setup) {
  const Bcd4Freq freq = {setup[kSetupFreq], setup[kSetupFreq + 1], setup[kSetupFreq + 2],
                         setup[kSetupFreq + 3]};
  k_.exchange.SendAndRead(WithFrequency(CmdSetFrequency, freq));
  const auto mode = static_cast<ModeCode>(setup[kSetupMode]);
  if (mode <= ModeCode::Fm && mode != k_.radio.operatingMode()) k_.exchange.SendAndRead(ModeCommand(mode));
}

}  // namespace keldra
