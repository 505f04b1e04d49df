// Stepping through the entries of the last menu (Backspace and
// Ctrl-Backspace), and switching between the default menu and the other
// one (Alt-Y).
#include "keldra/keldra.h"
#include "keldra/store/menus.h"

namespace keldra {

void Menus::StepMenuEntry(bool forward) {
  NoteActiveMenuAtEnd note{*this};
  if (!state.menuActive && !OpenLastMenu()) return;
  if (CountMenuEntries() < 2) {
    k_.messages.ShowMessage(MessageCode::NotEnoughEntries);
    return;
  }
  RadioStatus& r = k_.radio;
  const int count = state.entryCount;
  if (state.selection < 1 || state.selection > count) state.selection = 1;
  // As in a scan: the entries' general statements are not applied.
  const bool scanning = k_.activity.scanActive;
  k_.activity.scanActive = true;
  // On to the next entry that sends the radio a command; once round the
  // menu at most, so that a menu of entries without one ends too.
  for (int tried = 0; tried < count; ++tried) {
    if (forward) {
      state.selection = static_cast<uint8_t>(state.selection >= count ? 1 : state.selection + 1);
    } else {
      state.selection = static_cast<uint8_t>(state.selection <= 1 ? count : state.selection - 1);
    }
    if (FindMenuEntry(state.selection) && RunMenuEntry()) break;
  }
  RefreshDisplays();
  k_.activity.scanActive = scanning;
}

void Menus::ToggleMenuFiles() {
  NoteActiveMenuAtEnd note{*this};
  platform::Dos& dos = k_.machine.dos;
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
      k_.messages.ShowMessage(MessageCode::NoOtherMenu);
      return;
    }
    state.lastMenu = state.otherMenu;
    state.menuFile = state.otherMenu;
  }
  {
    SavedWindowState saved(k_.window);
    k_.window.ClearMessageLine();
    k_.window.Write("Active Menu File: " + state.lastMenu);
  }
  OpenLastMenu();
}

}  // namespace keldra
