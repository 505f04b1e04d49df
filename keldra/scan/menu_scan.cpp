#include "keldra/scan/menu_scan.h"

#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/clarifier.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/menus.h"

namespace keldra {

void MenuScan::ScanMenu() {
  ScanEngine::Run run(engine_);
  if (!menus_.OpenLastMenu()) return;
  MenuState& menu = menus_.state;
  {
    ScopedPopup popup(popups_, 20, 10, 65, 16, palette_.colours.box[4], 2, " S C A N  M E N U ");
    const bool tabsWereOn = engine_.SwitchTabsOff();
    window_.Write("<Active Menu: " + menu.lastMenu + " > ");
    window_.GotoXY(1, window_.WhereY() + 1);
    if (!engine_.AskHangTime()) {
      popup.Close();
      engine_.SwitchTabsBackOn(tabsWereOn);
      engine_.Abandon();
      return;
    }
    engine_.memoryScan = false;
    if (radio_.ritOn) clarifier_.RitOff();
    menus_.CountMenuEntries();
  }
  redraw_.Request(Redraw::ActiveFilesPanel);
  // As for the steps by hand: a menu of fewer than two entries is no menu
  // to go through.
  if (menu.entryCount < 2) {
    messages_.ShowMessage(MessageCode::NotEnoughEntries);
    return;
  }
  entry = 0;
  silentEntries = 0;
  engine_.RunScanLoop(*this);
  redraw_.Request(Redraw::ActiveFilesPanel);
  // A whole round of entries that sent nothing would go on for ever without
  // a wait: the scan ends and says why.
  messages_.ShowMessage(silentEntries >= menu.entryCount ? MessageCode::NoEntrySends
                                                         : MessageCode::ScanTerminated);
}

void MenuScan::Step() {
  MenuState& menu = menus_.state;
  // The entries in the file's order, whatever their numbers; after the
  // last (or at an entry [22) the menu starts again.
  entry = entry >= menu.entryCount ? 1 : entry + 1;
  menu.selection = static_cast<uint8_t>(entry);
  const bool sent = menus_.FindMenuEntryAt(entry) && menus_.RunMenuEntry();
  topLine_.RedrawKeptMessage();
  if (!sent) {
    if (++silentEntries >= menu.entryCount) engine_.StopScan();
    return;
  }
  silentEntries = 0;
  engine_.SignalHeard();
  engine_.ShowStepAndWait();
}

bool MenuScan::StepByHand(bool forward) {
  menus_.StepMenuEntry(forward);
  entry = menus_.state.selection;
  silentEntries = 0;
  topLine_.RedrawKeptMessage();
  return false;
}

}  // namespace keldra
