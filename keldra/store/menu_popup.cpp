// A menu on the screen: its header taken, its entries in the popup, the
// choice by arrows or by number, and the menu loop that follows chained
// menus and loads a memory file an entry named.
#include <string>

#include "keldra/keldra.h"
#include "keldra/store/menu_lines.h"
#include "keldra/store/menus.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;
namespace scan = platform::scan;

constexpr size_t kTitleLength = 60;
constexpr int kDoubleSpacedUpTo = 10;
// The number field of a typed choice, at the right end of the message line.
constexpr int kChoiceColumn = 77;
constexpr int kChoiceRow = 25;

// The text after the first "=" of a line.
std::string AfterEquals(const std::string& text, size_t length) {
  const size_t equals = text.find('=');
  return equals == std::string::npos ? std::string() : text.substr(equals + 1, length);
}

}  // namespace

void Menus::ApplyHeader(bool applyGeneral) {
  int entries = 0;
  title_.clear();
  bool header = true;
  for (const std::string& text : lines_) {
    if (IsMenuComment(text)) continue;
    if (text.find('[') != std::string::npos) {
      ++entries;
      header = false;
      continue;
    }
    if (!header) continue;
    StatementLine line(text);
    if (line.Contains("TITLE=")) {
      title_ = AfterEquals(line.asRead, kTitleLength);
    } else if (line.Contains("MENUCOLOR=")) {
      // Text letter, separator, small background letter, as written; each
      // letter is taken or refused on its own.
      const std::string colours = AfterEquals(line.asRead, 3);
      ColourPair pair = k_.palette.colours.box[0];
      const char text = colours.size() > 0 ? colours[0] : '\0';
      const char background = colours.size() > 2 ? colours[2] : '\0';
      if (ColourOfLetter(text) >= 0) {
        pair.text = text;
      } else {
        k_.messages.ShowMessage(MessageCode::UserFileMenuColor);
      }
      if (background >= 'a' && background <= 'z' && ColourOfLetter(background) >= 0) {
        pair.background = background;
      } else {
        k_.messages.ShowMessage(MessageCode::UserFileMenuColor);
      }
      k_.palette.SetBoxPair(0, pair);
    } else if (applyGeneral) {
      k_.config.ApplyGeneralStatements(line);
    }
  }
  // A header names no chained menu and no memory file to load.
  state.chainMenu = false;
  k_.memoryFiles.memoryLoadPending = false;
  state.entryCount = static_cast<uint8_t>(entries > kMaxEntries ? kMaxEntries : entries);
}

bool Menus::ShowMenu() {
  state.menuActive = false;
  if (!ReadMenuFile(state.typedName)) return false;
  // The watchdog time stays as configured: a menu header may set its own.
  state.menuActive = true;
  // The header acts when a menu is newly loaded, not when the space bar
  // shows the same menu again.
  ApplyHeader(!SameFileName(state.menuShown, state.lastLoadedName));
  if (title_.empty()) title_ = " Menu [" + state.typedName + "] ";

  if (state.entryCount == 0 && !state.newMenuCreated) {
    k_.currentFileName = state.typedName;
    k_.messages.ShowMessage(MessageCode::NotAMenuFile);
    state.menuEmpty = true;
    state.lastLoadedName = state.menuShown;
    return false;
  }
  state.menuShown = state.typedName;
  state.menuEmpty = false;
  doubleSpaced_ = state.entryCount <= kDoubleSpacedUpTo;
  const int height = doubleSpaced_ ? state.entryCount * 2 + 3 : state.entryCount + 3;
  const ColourPair frame = k_.palette.colours.box[4];
  k_.popups.OpenPopup(2, 1, 78, height, frame.text, frame.background, 1, title_);

  // The entries in the colours of box 0, double spaced up to ten; written
  // straight into the cells, cut to the popup.
  k_.window.SetBoxColours(0);
  const int width = k_.window.WindowWidth();
  int n = 0;
  for (const std::string& text : lines_) {
    if (!IsEntryLine(text)) continue;
    if (++n > state.entryCount) break;
    const int row = k_.window.WindowTop() + (doubleSpaced_ ? 2 * n : n) - 1;
    k_.window.PutText(k_.window.WindowLeft(), row, text.substr(0, static_cast<size_t>(width)));
  }
  return true;
}

void Menus::PlaceMenuCursor() {
  k_.window.GotoXY(1, doubleSpaced_ ? 2 * state.selection : state.selection);
}

bool Menus::ChooseByNumber(const std::string& typed) {
  const std::optional<int> n = typed.empty() ? std::nullopt : ParseInteger(typed);
  if (!n || typed.find_first_not_of("0123456789") != std::string::npos || *n < 1 || *n > state.entryCount) {
    return false;
  }
  state.typedChoice = typed;
  RadioStatus& r = k_.radio;
  const bool keldraModel = k_.filterModel.keldraFilterModel;
  if (FindMenuEntry(*n)) RunMenuEntry();
  if (keldraModel != k_.filterModel.keldraFilterModel) k_.redraw.Request(Redraw::FilterModel);
  return true;
}

void Menus::ChooseMenuEntry() {
  state.menuActive = true;
  state.selection = 1;
  // A popup of 10 entries, or of 19 and more, covers the clock.
  const bool clockCovered = state.entryCount == kDoubleSpacedUpTo || state.entryCount >= 19;
  k_.cursor.LineCursor();
  for (;;) {
    state.typedChoice.clear();
    PlaceMenuCursor();
    const bool clockWasStopped = k_.clock.stopped;
    if (clockCovered) k_.clock.stopped = true;
    k_.keys.WaitForKey();
    k_.clock.stopped = clockWasStopped;

    const uint8_t waiting = k_.keys.KeyWaiting();
    const bool digit = k_.keys.keyKind == KeyKind::Ordinary && waiting >= '0' && waiting <= '9';
    if (digit || k_.config.keyNum) {
      std::string typed;
      if (digit) {
        typed = k_.keys.IntegerField(kChoiceColumn, kChoiceRow, k_.window.textAttr, 2);
        k_.window.PutCell(kChoiceColumn - 1, kChoiceRow, {' ', 0x07});
        k_.window.PutCell(kChoiceColumn, kChoiceRow, {' ', 0x07});
        if (!typed.empty() && typed.front() == '0') typed.erase(0, 1);
      } else {
        k_.keys.ReadCommandKey();
        if (!k_.keys.lastKeyExtended && (k_.keys.lastKey == ch::kEsc || k_.keys.lastKey == ' ')) break;
        typed = std::string(1, static_cast<char>(k_.keys.lastKey));
      }
      if (ChooseByNumber(typed)) break;
      k_.messages.ShowMessage(MessageCode::InvalidCommand);
      continue;
    }

    k_.keys.ReadCommandKey();
    {
      SavedWindowState saved(k_.window);
      k_.window.ClearMessageLine();
    }
    const uint8_t key = k_.keys.lastKey;
    if (!k_.keys.lastKeyExtended) {
      if (key == ch::kEsc || key == ' ') break;
      if (key == ch::kEnter) {
        ChooseByNumber(std::to_string(state.selection));
        break;
      }
      k_.messages.ShowMessage(MessageCode::InvalidCommand);
      continue;
    }
    const int count = state.entryCount;
    switch (key) {
      case scan::kUp:
        state.selection = static_cast<uint8_t>(state.selection == 1 ? count : state.selection - 1);
        break;
      case scan::kDown:
        state.selection = static_cast<uint8_t>(state.selection >= count ? 1 : state.selection + 1);
        break;
      case scan::kHome: state.selection = 1; break;
      case scan::kEnd: state.selection = static_cast<uint8_t>(count); break;
      case scan::kF10: k_.cursor.HideCursor(); return;
      default: k_.messages.ShowMessage(MessageCode::InvalidCommand);
    }
  }
  k_.cursor.HideCursor();
}

void Menus::RunMenuLoop() {
  for (;;) {
    state.chainMenu = false;
    const bool shown = ShowMenu();
    if (shown) ChooseMenuEntry();
    if (state.lastLoadedName.empty()) state.lastLoadedName = state.menuShown;
    if (shown) k_.popups.ClosePopup();
    if (k_.memoryFiles.memoryLoadPending) k_.memoryFiles.LoadMemoryFile();
    if (!state.chainMenu) break;
    // An entry named another menu with LOAD=: it is shown next.
    state.typedName = state.menuFile;
    SavedWindowState saved(k_.window);
    k_.window.ClearMessageLine();
    k_.window.Write(state.typedName);
  }
  RefreshDisplays();
}

void Menus::RefreshDisplays() {
  RadioStatus& r = k_.radio;
  k_.redraw.Request(Redraw::FilterModel);
  k_.redraw.Request(Redraw::FrequencyArea);
  if (k_.activeDisplays.memoryShown) k_.activeDisplays.DrawMemoryDisplay(r.memoryChannel() + 1);
  // The entry in use on the top line.
  k_.topLine.RedrawKeptMessage();
}

void Menus::ReloadLastMenu() {
  NoteActiveMenuAtEnd note{*this};
  if (state.menuActive) {
    {
      SavedWindowState saved(k_.window);
      k_.window.ClearMessageLine();
      k_.window.Write(state.menuShown);
    }
    state.typedName = state.lastMenu;
    k_.currentFileName = state.lastMenu;
    if (k_.config.keyNum) k_.keys.NumLockOn();
    RunMenuLoop();
    k_.topLine.RedrawKeptMessage();
    SavedWindowState saved(k_.window);
    k_.window.ClearMessageLine();
  } else {
    k_.messages.ShowMessage(MessageCode::MenuNotLoaded);
    state.lastMenu.clear();
  }
  k_.keys.NumLockOff();
}

}  // namespace keldra
