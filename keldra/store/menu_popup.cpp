// A menu on the screen: its header taken, its entries in the popup, the
// choice by arrows or by number, and the menu loop that follows chained
// menus and loads a memory file an entry named.
#include <string>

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
#include "keldra/store/general_statements.h"
#include "keldra/store/log_files.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menu_lines.h"
#include "keldra/store/menus.h"
#include "keldra/store/statement_line.h"
#include "platform/machine.h"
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
      ColourPair pair = palette_.colours.box[0];
      const char text = colours.size() > 0 ? colours[0] : '\0';
      const char background = colours.size() > 2 ? colours[2] : '\0';
      if (ColourOfLetter(text) >= 0) {
        pair.text = text;
      } else {
        messages_.ShowMessage(MessageCode::UserFileMenuColor);
      }
      if (background >= 'a' && background <= 'z' && ColourOfLetter(background) >= 0) {
        pair.background = background;
      } else {
        messages_.ShowMessage(MessageCode::UserFileMenuColor);
      }
      palette_.SetBoxPair(0, pair);
    } else if (applyGeneral) {
      generalStatements_.ApplyGeneralStatements(line);
    }
  }
  // A header names no chained menu and no memory file to load.
  state.chainMenu = false;
  memoryFiles_.memoryLoadPending = false;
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
    messages_.SetCurrentFileName(state.typedName);
    messages_.ShowMessage(MessageCode::NotAMenuFile);
    state.menuEmpty = true;
    state.lastLoadedName = state.menuShown;
    return false;
  }
  state.menuShown = state.typedName;
  state.menuEmpty = false;
  doubleSpaced_ = state.entryCount <= kDoubleSpacedUpTo;
  const int height = doubleSpaced_ ? state.entryCount * 2 + 3 : state.entryCount + 3;
  const ColourPair frame = palette_.colours.box[4];
  popups_.OpenPopup(2, 1, 78, height, frame.text, frame.background, 1, title_);

  // The entries in the colours of box 0, double spaced up to ten; written
  // straight into the cells, cut to the popup.
  window_.SetBoxColours(0);
  const int width = window_.WindowWidth();
  int n = 0;
  for (const std::string& text : lines_) {
    if (!IsEntryLine(text)) continue;
    if (++n > state.entryCount) break;
    const int row = window_.WindowTop() + (doubleSpaced_ ? 2 * n : n) - 1;
    window_.PutText(window_.WindowLeft(), row, text.substr(0, static_cast<size_t>(width)));
  }
  return true;
}

void Menus::PlaceMenuCursor() {
  window_.GotoXY(1, doubleSpaced_ ? 2 * state.selection : state.selection);
}

bool Menus::ChooseByNumber(const std::string& typed) {
  const std::optional<int> n = typed.empty() ? std::nullopt : ParseInteger(typed);
  if (!n || typed.find_first_not_of("0123456789") != std::string::npos || *n < 1 || *n > state.entryCount) {
    return false;
  }
  state.typedChoice = typed;
  RunChosenEntry(FindMenuEntry(*n));
  return true;
}

void Menus::RunChosenEntry(bool found) {
  const bool keldraModel = filterModel_.keldraFilterModel;
  if (found) RunMenuEntry();
  if (keldraModel != filterModel_.keldraFilterModel) redraw_.Request(Redraw::FilterModel);
}

void Menus::ChooseMenuEntry() {
  state.menuActive = true;
  state.selection = 1;
  // A popup of 10 entries, or of 19 and more, covers the clock.
  const bool clockCovered = state.entryCount == kDoubleSpacedUpTo || state.entryCount >= 19;
  cursor_.LineCursor();
  for (;;) {
    state.typedChoice.clear();
    PlaceMenuCursor();
    const bool clockWasStopped = clock_.stopped;
    if (clockCovered) clock_.stopped = true;
    keys_.WaitForKey();
    clock_.stopped = clockWasStopped;

    const uint8_t waiting = keys_.KeyWaiting();
    const bool digit = keys_.keyKind == KeyKind::Ordinary && waiting >= '0' && waiting <= '9';
    if (digit || keyNum) {
      std::string typed;
      if (digit) {
        typed = keys_.IntegerField(kChoiceColumn, kChoiceRow, window_.textAttr, 2);
        window_.PutCell(kChoiceColumn - 1, kChoiceRow, {' ', 0x07});
        window_.PutCell(kChoiceColumn, kChoiceRow, {' ', 0x07});
        if (!typed.empty() && typed.front() == '0') typed.erase(0, 1);
      } else {
        keys_.ReadCommandKey();
        if (!keys_.lastKeyExtended && (keys_.lastKey == ch::kEsc || keys_.lastKey == ' ')) break;
        typed = std::string(1, static_cast<char>(keys_.lastKey));
      }
      if (ChooseByNumber(typed)) break;
      messages_.ShowMessage(MessageCode::InvalidCommand);
      continue;
    }

    keys_.ReadCommandKey();
    {
      SavedWindowState saved(window_);
      window_.ClearMessageLine();
    }
    const uint8_t key = keys_.lastKey;
    if (!keys_.lastKeyExtended) {
      if (key == ch::kEsc || key == ' ') break;
      if (key == ch::kEnter) {
        // The entry under the cursor, as the popup shows it.
        state.typedChoice = std::to_string(state.selection);
        RunChosenEntry(FindMenuEntryAt(state.selection));
        break;
      }
      messages_.ShowMessage(MessageCode::InvalidCommand);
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
      case scan::kF10: cursor_.HideCursor(); return;
      default: messages_.ShowMessage(MessageCode::InvalidCommand);
    }
  }
  cursor_.HideCursor();
}

void Menus::RunMenuLoop() {
  for (;;) {
    state.chainMenu = false;
    const bool shown = ShowMenu();
    if (shown) ChooseMenuEntry();
    if (state.lastLoadedName.empty()) state.lastLoadedName = state.menuShown;
    if (shown) popups_.ClosePopup();
    if (memoryFiles_.memoryLoadPending) memoryFiles_.LoadMemoryFile();
    if (!state.chainMenu) break;
    // An entry named another menu with LOAD=: it is shown next.
    state.typedName = state.menuFile;
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    window_.Write(state.typedName);
  }
  RefreshDisplays();
}

void Menus::RefreshDisplays() {
  RadioStatus& r = radio_;
  redraw_.Request(Redraw::FilterModel);
  redraw_.Request(Redraw::FrequencyArea);
  if (activeDisplays_.memoryShown) activeDisplays_.DrawMemoryDisplay(r.memoryChannel() + 1);
  // The entry in use on the top line.
  topLine_.RedrawKeptMessage();
}

void Menus::ReloadLastMenu() {
  NoteActiveMenuAtEnd note{*this};
  if (state.menuActive) {
    {
      SavedWindowState saved(window_);
      window_.ClearMessageLine();
      window_.Write(state.menuShown);
    }
    state.typedName = state.lastMenu;
    messages_.SetCurrentFileName(state.lastMenu);
    if (keyNum) keys_.NumLockOn();
    RunMenuLoop();
    topLine_.RedrawKeptMessage();
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
  } else {
    messages_.ShowMessage(MessageCode::MenuNotLoaded);
    state.lastMenu.clear();
  }
  keys_.NumLockOff();
}

}  // namespace keldra
