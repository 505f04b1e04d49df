/*
 * Switches mode, VFO, memory and split operation, choosing each toggle's command from the flags of
 * the last known status. Things tied to the old selection, the tabs or the clarifier, are switched
 * off before a toggle goes out.
 */
#include "keldra/radio/modes.h"

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/tabs.h"

namespace keldra {

namespace {

CatCommand SelectionCommand(Selection selection) {
  switch (selection) {
    case Selection::Vfo: return CmdSelectVfo;
    case Selection::Mem: return CmdSelectMem;
    case Selection::RxM: return CmdSelectRxM;
    case Selection::RxV: return CmdSelectRxV;
  }
  // Reached only by a value outside the enum, which falls back to the VFO.
  return CmdSelectVfo;
}

}  // namespace

void Modes::SetMode(ModeCode mode) {
  if (mode > ModeCode::Fm) return;
  exchange_.SendAndRead(ModeCommand(mode));
}

void Modes::ToggleHamGen() {
  RadioStatus& r = radio_;
  if (r.memorySelected) {
    notices_.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  tabs_.SetTabs(false);
  exchange_.SendAndRead(r.hamSelected ? CmdSelectGen : CmdSelectHam);
}

void Modes::ToggleVfoMem() {
  RadioStatus& r = radio_;
  notices_.Notice("VFO/MEM toggle...");
  if (r.ritOn) clarifier_.RitOff();
  // The flag is also set for RxM, so both MEM and RxM go to VFO, while RxV goes to MEM.
  exchange_.SendAndRead(r.memorySelected ? CmdSelectVfo : CmdSelectMem);
}

void Modes::SetSelection(Selection selection) {
  exchange_.SendAndRead(SelectionCommand(selection));
  if (selection == Selection::RxM || selection == Selection::RxV) {
    if (radio_.ritOn) clarifier_.RitRefresh();
  }
  // Split needs the transmit side's fields, which only the full status has.
  exchange_.SendAndRead(CmdReadStatus);
}

void Modes::ToggleOffsetDisplay() {
  exchange_.SendAndRead(CmdToggleOffsetDisplay);
  // Read after the exchange, so the notice follows the status and not a guess.
  notices_.Notice(radio_.offsetDisplay() != 0 ? "Offset Display on FT-980 On"
                                              : "Offset Display on FT-980 Off");
}

}  // namespace keldra
