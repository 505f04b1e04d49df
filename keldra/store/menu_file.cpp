// Reading menu files: the entries counted, found and run, and the names a
// LOAD= statement gives.
#include <string>

#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/if_filters.h"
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
#include "keldra/store/entry_statements.h"
#include "keldra/store/file_error.h"
#include "keldra/store/file_name_field.h"
#include "keldra/store/log_files.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menu_lines.h"
#include "keldra/store/menus.h"
#include "keldra/store/record_output.h"
#include "keldra/store/setup_line.h"
#include "keldra/store/statement_line.h"
#include "platform/machine.h"

namespace keldra {

// The constructor runs this too. lastMenu stays empty, so until a menu is named OpenLastMenu
// refuses, and with lines_ empty RunMenuEntry stops at its bounds check.
void Menus::Reset() {
  state = MenuState{};
  state.menuFile = std::string(kDefaultMenu);
  state.defaultMenu = std::string(kDefaultMenu);
  keyNum = false;
  lines_.clear();
  entryLine_ = 0;
}

// lines_ is emptied before the open, so a name that cannot be opened leaves no entries of the
// former menu to be found or run. The name is set first as the current file name, and the DOS
// result is dealt with on both paths, reported or just taken.
bool Menus::ReadMenuFile(std::string_view name, bool report) {
  platform::Dos& dos = machine_.dos;
  lines_.clear();
  messages_.SetCurrentFileName(name);
  const platform::Dos::Handle file = dos.Open(name, platform::OpenMode::Read);
  if (file == platform::Dos::kNoHandle) {
    if (report) {
      fileErrors_.ReportFileError();
    } else {
      dos.TakeResult();
    }
    return false;
  }
  std::string line;
  while (dos.ReadLine(file, line)) lines_.push_back(line.substr(0, kMaxStatementLine));
  // A read that failed part way is reported; what was read stays usable.
  if (report) {
    fileErrors_.ReportFileError();
  } else {
    dos.TakeResult();
  }
  dos.Close(file);
  dos.TakeResult();
  return true;
}

// Counting stops at kMaxEntries: a file with 25 entry lines gives 21, which also keeps the count
// within the uint8_t of entryCount.
int Menus::EntriesRead() const {
  int count = 0;
  for (const std::string& line : lines_) {
    if (IsEntryLine(line) && ++count == kMaxEntries) break;
  }
  return count;
}

// The file is opened only to see that it can be, and closed again. No lines are read, so a caller
// has to go through CountMenuEntries or ShowMenu before it looks for an entry.
bool Menus::OpenLastMenu() {
  platform::Dos& dos = machine_.dos;
  const platform::Dos::Handle file =
      state.lastMenu.empty() ? platform::Dos::kNoHandle : dos.Open(state.lastMenu, platform::OpenMode::Read);
  if (file == platform::Dos::kNoHandle) {
    dos.TakeResult();
    messages_.ShowMessage(MessageCode::MenuNotLoaded);
    state.menuActive = false;
    return false;
  }
  dos.Close(file);
  dos.TakeResult();
  state.menuActive = true;
  state.selection = 1;
  return true;
}

int Menus::CountMenuEntries() {
  if (!ReadMenuFile(state.lastMenu)) lines_.clear();
  state.entryCount = static_cast<uint8_t>(EntriesRead());
  if (state.entryCount < 2) state.menuActive = false;
  return state.entryCount;
}

// The mark includes both brackets, so 1 does not match "[12]". With a number used twice, the first
// line in the file wins. When nothing matches, entryLine_ still points at the entry found before,
// so the result must be checked before RunMenuEntry.
bool Menus::FindMenuEntry(int n) {
  const std::string mark = EntryMark(n);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!IsMenuComment(lines_[i]) && lines_[i].find(mark) != std::string::npos) return TakeEntry(i);
  }
  LeaveTabs();
  return false;
}

// In a file whose headers run [5], [2], position 1 takes [5] and position 2 takes [2].
bool Menus::FindMenuEntryAt(int position) {
  int seen = 0;
  for (size_t i = 0; i < lines_.size() && seen < kMaxEntries; ++i) {
    if (IsEntryLine(lines_[i]) && ++seen == position) return TakeEntry(i);
  }
  LeaveTabs();
  return false;
}

void Menus::LeaveTabs() {
  tabs_.autoTabs = false;
  tabs_.SetTabs(false);
}

// Finding an entry already changes the tabs, the RIT and the filter model, even if the entry is
// never run. This has to come before its statements, which may set them anew.
bool Menus::TakeEntry(size_t line) {
  LeaveTabs();
  entryLine_ = line;
  if (radio_.ritOn) clarifier_.RitOff();
  // An entry that wants the program's own model says KELDRA=YES itself.
  filterModel_.SelectModel(false);
  return true;
}

// False for an entry with no lines at all: "[3]" followed directly by "[4]" still gets the centred
// filters and the VFO, while "[3]", "* call later", "[4]" is a note.
bool Menus::OnlyComments(size_t header) const {
  bool comment = false;
  for (size_t i = header + 1; i < lines_.size(); ++i) {
    const std::string& text = lines_[i];
    if (!text.empty() && text.front() == '[') break;
    switch (StatementLine(text).lineClass()) {
      case LineClass::Statement: return false;
      case LineClass::Comment: comment = true; break;
      case LineClass::Empty: break;
    }
    if (IsEntryLine(text)) break;
  }
  return comment;
}

bool Menus::RunMenuEntry() {
  if (entryLine_ >= lines_.size()) return false;
  const std::string& header = lines_[entryLine_];
  if (!header.empty() && header.front() == '[') {
    state.activeEntryText = header.substr(0, 80);
    topLine_.keptMessage = state.activeEntryText;
    topLine_.keptMessageSet = true;
  }
  // An entry of comments only is a note in the menu: it sends nothing, not
  // even the filters and the VFO every other entry begins with.
  if (OnlyComments(entryLine_)) return false;
  Exchange& x = exchange_;
  // Centred before the entry's lines are run, so that an IFWIDTH= among them has the last word.
  x.SendAndRead(WithParam(CmdSetIfWidth, IfFilters::kWidthCentre));
  x.SendAndRead(WithParam(CmdSetIfShift, IfFilters::kShiftCentre));
  x.SendAndRead(CmdSelectVfo);
  bool sent = true;
  for (size_t i = entryLine_ + 1; i < lines_.size(); ++i) {
    const std::string& text = lines_[i];
    // A line with "[" further in is run and ends the entry; one with "["
    // in front is the next entry.
    if (text.empty() || text.front() != '[') {
      StatementLine line(text);
      if (line.lineClass() == LineClass::Statement) {
        const bool lineSent = entryStatements_.ApplyEntryStatements(line);
        // If the first line sends, a following "*" line that sends nothing leaves true; a plain
        // line after it that sends nothing turns the result to false. StepMenuEntry moves on to
        // another entry on false.
        sent = line.Contains("*") ? sent || lineSent : lineSent;
      }
    }
    if (IsEntryLine(text)) break;
  }
  return sent;
}

void Menus::NoteActiveMenu() {
  ActiveFile& menu = activeFilesPanel_.files.menu;
  const bool loaded = state.menuActive && !state.lastMenu.empty();
  // With no menu loaded the panel keeps its former name, and only the loaded mark changes.
  const std::string name = loaded ? UpperCaseAscii(state.lastMenu) : menu.name;
  if (loaded == menu.loaded && name == menu.name) return;
  menu = {name, loaded};
  redraw_.Request(Redraw::ActiveFilesPanel);
}

// lastMenu is kept, so OpenLastMenu can make the same menu active again.
void Menus::DropMenu() {
  state.menuActive = false;
  NoteActiveMenu();
}

void Menus::NameMenuFromStatement(std::string_view name) {
  state.menuActive = true;
  state.menuShown = std::string(name);
  state.lastMenu = state.menuShown;
  state.lastLoadedName = state.menuShown;
  state.menuFile = state.menuShown;
  // RunMenuLoop sees this once the entry has run, and goes round again with menuFile as the name
  // to show.
  state.chainMenu = true;
  NoteActiveMenu();
}

}  // namespace keldra
