// Stepping through the entries of the last menu (Backspace and
// Ctrl-Backspace), and switching between the default menu and the other
// one (Alt-Y).
#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/log_files.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menus.h"
#include "platform/machine.h"

namespace keldra {

void Menus::StepMenuEntry(bool forward) {
  NoteActiveMenuAtEnd note{*this};
  if (!state.menuActive && !OpenLastMenu()) return;
  if (CountMenuEntries() < 2) {
    messages_.ShowMessage(MessageCode::NotEnoughEntries);
    return;
  }
  const int count = state.entryCount;
  if (state.selection < 1 || state.selection > count) state.selection = 1;
  // As in a scan: the entries' general statements are not applied.
  const bool scanning = activity_.scanActive;
  activity_.scanActive = true;
  // On to the next entry that sends the radio a command; once round the
  // menu at most, so that a menu of entries without one ends too.
  for (int tried = 0; tried < count; ++tried) {
    if (forward) {
      state.selection = static_cast<uint8_t>(state.selection >= count ? 1 : state.selection + 1);
    } else {
      state.selection = static_cast<uint8_t>(state.selection <= 1 ? count : state.selection - 1);
    }
    if (FindMenuEntryAt(state.selection) && RunMenuEntry()) break;
  }
  RefreshDisplays();
  activity_.scanActive = scanning;
}

void Menus::ToggleMenuFiles() {
  NoteActiveMenuAtEnd note{*this};
  platform::Dos& dos = machine_.dos;
  if (!SameFileName(state.lastMenu, state.defaultMenu)) {
    state.menuFile = state.defaultMenu;
    const bool exists = dos.Exists(state.defaultMenu);
    dos.TakeResult();
    const bool usable = exists || ConstructMenu();
    state.otherMenu = state.lastMenu;
    if (!usable) return;
    state.lastMenu = state.defaultMenu;
  } else {
    if (state.otherMenu.empty()) {
      messages_.ShowMessage(MessageCode::NoOtherMenu);
      return;
    }
    state.lastMenu = state.otherMenu;
    state.menuFile = state.otherMenu;
  }
  {
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    window_.Write("Active Menu File: " + state.lastMenu);
  }
  OpenLastMenu();
}

}  // namespace keldra
