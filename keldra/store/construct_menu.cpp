// The construct utility (Alt-P): the radio's present setup appended to the
// menu file as its next entry, with a description the operator types. A
// full menu sends the entry to the default menu; a full default menu is
// renamed first. A file the utility made for the entry and that got none
// is removed again, and no other file ever is.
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
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;
namespace scan = platform::scan;

constexpr int kSwitchWaitMs = 3000;
constexpr int kRenamedWaitMs = 4000;
constexpr size_t kSetupFitsOneRow = 76;
constexpr int kDescriptionColumn = 5;
constexpr int kDescriptionWidth = 70;
constexpr int kDescriptionLength = 75;

bool IsEmptyFile(platform::Dos& dos, std::string_view name) {
  const platform::Dos::Handle file = dos.Open(name, platform::OpenMode::Read);
  if (file == platform::Dos::kNoHandle) return false;
  const bool empty = dos.AtEnd(file);
  dos.Close(file);
  return empty;
}

// Escape, ^P and Alt-P as the first key leave the description empty and
// abort at the output choice.
bool AbortKeyWaiting(KeyInput& keys) {
  const uint8_t waiting = keys.KeyWaiting();
  if (keys.keyKind == KeyKind::Ordinary) return waiting == ch::kEsc || waiting == ch::kCtrlP;
  return keys.keyKind == KeyKind::Extended && waiting == scan::kAltP;
}

}  // namespace

bool Menus::ConstructMenu() {
  NoteActiveMenuAtEnd note{*this};
  platform::Dos& dos = machine_.dos;
  ScopedPopup popup(popups_, 1, 10, 80, 15, palette_.colours.box[9], 2, " CONSTRUCT MENU UTILITY ");
  // Menu entries carry no time stamp.
  const std::string setupLine = ReadSetupLine(exchange_, radio_);
  // The file made empty for the entry, here or just before (the load
  // dialogue).
  std::string created = state.newMenuCreated ? state.menuFile : "";
  std::string name;
  int n = 0;
  for (;;) {
    name = state.menuFile;
    const bool exists = dos.Exists(name);
    dos.TakeResult();
    if (!exists) {
      messages_.SetCurrentFileName(name);
      const platform::Dos::Handle file = dos.Open(name, platform::OpenMode::Create);
      if (file == platform::Dos::kNoHandle) {
        window_.GotoXY(1, 1);
        fileErrors_.ReportFileErrorHere();
        return false;
      }
      dos.Close(file);
      dos.TakeResult();
      state.newMenuCreated = true;
      created = name;
    }
    window_.ClearWindow();
    window_.GotoXY(1, 1);
    window_.Write("Active Menu: " + name);
    window_.GotoXY(1, setupLine.size() <= kSetupFitsOneRow ? 4 : 3);
    window_.Write(setupLine);

    // The entry's number: one past the entries [1], [2], ... found in order.
    ReadMenuFile(name, false);
    n = 1;
    for (const std::string& line : lines_) {
      if (!IsMenuComment(line) && line.find(EntryMark(n)) != std::string::npos) ++n;
    }
    if (n <= kMaxEntries) break;

    window_.GotoXY(1, 2);
    window_.ClearToEndOfLine();
    if (!SameFileName(name, state.defaultMenu)) {
      window_.WriteChar(messages_.bellCharacter);
      window_.Write(name + " full. Switching to default " + state.defaultMenu);
      state.menuFile = state.defaultMenu;
      machine_.Delay(kSwitchWaitMs);
      continue;
    }
    // The default menu is full too: it gets another name, and a new empty
    // default takes its place.
    for (;;) {
      window_.GotoXY(1, 2);
      window_.ClearToEndOfLine();
      window_.Write("Full Menu File - Rename " + name + " to  ");
      keys_.WaitForKey();
      if (keys_.KeyWaiting() == ch::kEsc && keys_.keyKind == KeyKind::Ordinary) {
        keys_.ReadCommandKey();
        popup.Close();
        if (!created.empty() && IsEmptyFile(dos, created)) dos.Delete(created);
        dos.TakeResult();
        state.newMenuCreated = false;
        return created.empty();
      }
      const std::string newName = UpperCaseAscii(fileNameField_.ReadFileName(""));
      window_.GotoXY(1, 3);
      messages_.SetCurrentFileName(name);
      if (dos.Rename(name, newName)) {
        window_.ClearToEndOfLine();
        dos.TakeResult();
        window_.Write(newName + " saved!");
        // Alt-Y switches back to it.
        state.otherMenu = newName;
        machine_.Delay(kRenamedWaitMs);
        break;
      }
      fileErrors_.ReportFileErrorHere();
    }
  }

  window_.GotoXY(1, 2);
  window_.ClearToEndOfLine();
  window_.Write("[" + std::to_string(n) + "]");
  window_.GotoXY(kDescriptionColumn, 2);
  window_.Write(std::string(kDescriptionWidth, '_'));
  window_.GotoXY(25, 2);
  window_.Write("[type up to 70 characters if desired]");
  keys_.WaitForKey();
  std::string description;
  if (!AbortKeyWaiting(keys_)) {
    const int left = window_.WindowLeft() + kDescriptionColumn - 1;
    description = keys_.TextArea(window_.WindowTop() + 1, left, left + kDescriptionWidth - 1,
                                 window_.textAttr, kDescriptionLength);
  }
  const Record record{"", "[" + std::to_string(n) + "] " + description, setupLine};
  const OutputResult result = recordOutput_.ChooseOutput(popup, record, name);

  // The file made for the entry goes again when the entry did not reach it
  // (aborted, or the write failed) and it is still empty.
  const bool toDisk = result.choice == OutputChoice::Disk || result.choice == OutputChoice::Both;
  bool removed = false;
  if (!created.empty() && (result.choice == OutputChoice::Abort || (toDisk && !result.written)) &&
      IsEmptyFile(dos, created)) {
    removed = dos.Delete(created);
    dos.TakeResult();
  }
  state.newMenuCreated = false;
  if (removed) {
    messages_.SetCurrentFileName(created);
    messages_.ShowMessage(MessageCode::FileNotCreated);
    state.menuFile = state.menuShown.empty() ? state.defaultMenu : state.menuShown;
    state.lastMenu = state.menuShown;
  }
  return !removed;
}

}  // namespace keldra
