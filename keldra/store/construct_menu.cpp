// The construct utility (Alt-P): the radio's present setup appended to the
// menu file as its next entry, with a description the operator types. A
// full menu sends the entry to the default menu; a full default menu is
// renamed first. A file the utility made for the entry and that got none
// is removed again, and no other file ever is.
#include <string>

#include "keldra/keldra.h"
#include "keldra/store/file_error.h"
#include "keldra/store/file_name_field.h"
#include "keldra/store/menu_lines.h"
#include "keldra/store/menus.h"
#include "keldra/store/record_output.h"
#include "keldra/store/setup_line.h"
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
  platform::Dos& dos = k_.machine.dos;
  ScopedPopup popup(k_.popups, 1, 10, 80, 15, k_.palette.colours.box[9], 2, " CONSTRUCT MENU UTILITY ");
  // Menu entries carry no time stamp.
  const std::string setupLine = ReadSetupLine(k_);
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
      k_.currentFileName = name;
      const platform::Dos::Handle file = dos.Open(name, platform::OpenMode::Create);
      if (file == platform::Dos::kNoHandle) {
        k_.window.GotoXY(1, 1);
        ReportFileErrorHere(k_);
        return false;
      }
      dos.Close(file);
      dos.TakeResult();
      state.newMenuCreated = true;
      created = name;
    }
    k_.window.ClearWindow();
    k_.window.GotoXY(1, 1);
    k_.window.Write("Active Menu: " + name);
    k_.window.GotoXY(1, setupLine.size() <= kSetupFitsOneRow ? 4 : 3);
    k_.window.Write(setupLine);

    // The entry's number: one past the entries [1], [2], ... found in order.
    ReadMenuFile(name, false);
    n = 1;
    for (const std::string& line : lines_) {
      if (!IsMenuComment(line) && line.find(EntryMark(n)) != std::string::npos) ++n;
    }
    if (n <= kMaxEntries) break;

    k_.window.GotoXY(1, 2);
    k_.window.ClearToEndOfLine();
    if (!SameFileName(name, state.defaultMenu)) {
      k_.window.WriteChar(k_.messages.bellCharacter);
      k_.window.Write(name + " full. Switching to default " + state.defaultMenu);
      state.menuFile = state.defaultMenu;
      k_.machine.Delay(kSwitchWaitMs);
      continue;
    }
    // The default menu is full too: it gets another name, and a new empty
    // default takes its place.
    for (;;) {
      k_.window.GotoXY(1, 2);
      k_.window.ClearToEndOfLine();
      k_.window.Write("Full Menu File - Rename " + name + " to  ");
      k_.keys.WaitForKey();
      if (k_.keys.KeyWaiting() == ch::kEsc && k_.keys.keyKind == KeyKind::Ordinary) {
        k_.keys.ReadCommandKey();
        popup.Close();
        if (!created.empty() && IsEmptyFile(dos, created)) dos.Delete(created);
        dos.TakeResult();
        state.newMenuCreated = false;
        return created.empty();
      }
      const std::string newName = UpperCaseAscii(ReadFileName(k_, ""));
      k_.window.GotoXY(1, 3);
      k_.currentFileName = name;
      if (dos.Rename(name, newName)) {
        k_.window.ClearToEndOfLine();
        dos.TakeResult();
        k_.window.Write(newName + " saved!");
        // Alt-Y switches back to it.
        state.otherMenu = newName;
        k_.machine.Delay(kRenamedWaitMs);
        break;
      }
      ReportFileErrorHere(k_);
    }
  }

  k_.window.GotoXY(1, 2);
  k_.window.ClearToEndOfLine();
  k_.window.Write("[" + std::to_string(n) + "]");
  k_.window.GotoXY(kDescriptionColumn, 2);
  k_.window.Write(std::string(kDescriptionWidth, '_'));
  k_.window.GotoXY(25, 2);
  k_.window.Write("[type up to 70 characters if desired]");
  k_.keys.WaitForKey();
  std::string description;
  if (!AbortKeyWaiting(k_.keys)) {
    const int left = k_.window.WindowLeft() + kDescriptionColumn - 1;
    description =
        k_.keys.TextArea(k_.window.WindowTop() + 1, left, left + kDescriptionWidth - 1, k_.window.textAttr, kDescriptionLength);
  }
  const Record record{"", "[" + std::to_string(n) + "] " + description, setupLine};
  const OutputResult result = ChooseOutput(k_, popup, record, name);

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
    k_.currentFileName = created;
    k_.messages.ShowMessage(MessageCode::FileNotCreated);
    state.menuFile = state.menuShown.empty() ? state.defaultMenu : state.menuShown;
    state.lastMenu = state.menuShown;
  }
  return !removed;
}

}  // namespace keldra
