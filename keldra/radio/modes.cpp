#include "keldra/radio/modes.h"

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model_ops.h"
#include "keldra/radio/if_filters.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

CatCommand SelectionCommand(Selection selection) {
  switch (selection) {
    case Selection::Vfo: return CmdSelectVfo;
    case Selection::Mem: return CmdSelectMem;
    case Selection::RxM: return CmdSelectRxM;
    case Selection::RxV: return CmdSelectRxV;
  }
  return CmdSelectVfo;
}

}  // namespace

void ModeOps::SetMode(ModeCode mode) {
  if (mode > ModeCode::Fm) return;
  exchange_.SendAndRead(ModeCommand(mode));
}

void ModeOps::ToggleHamGen() {
  RadioStatus& r = radio_;
  if (r.memorySelected) {
    messages_.ShowMessage(MessageCode::NotInMemoryMode);
    return;
  }
  tabs_.SetTabs(false);
  exchange_.SendAndRead(r.hamSelected ? CmdSelectGen : CmdSelectHam);
}

void ModeOps::ToggleVfoMem() {
  RadioStatus& r = radio_;
  window_.Write("VFO/MEM toggle...");
  if (r.ritOn) clarifier_.RitOff();
  exchange_.SendAndRead(r.memorySelected ? CmdSelectVfo : CmdSelectMem);
}

void ModeOps::SetSelection(Selection selection) {
  exchange_.SendAndRead(SelectionCommand(selection));
  if (selection == Selection::RxM || selection == Selection::RxV) {
    if (radio_.ritOn) clarifier_.RitRefresh();
  }
  // Split needs the transmit side's fields, which only the full status has.
  exchange_.SendAndRead(CmdReadStatus);
}

void ModeOps::ToggleOffsetDisplay() {
  exchange_.SendAndRead(CmdToggleOffsetDisplay);
  window_.Write("Offset Display on FT-980 ");
  window_.Write(radio_.offsetDisplay() != 0 ? "On" : "Off");
}

}  // namespace keldra
