// The load dialogue (Shift-F1, or the typed LOAD command): a menu, log or
// memory file by name, with the offer to create a missing menu or log file
// and the directory listing for names with "*". Names stay in the current
// directory: one that would leave it is refused by the DOS services with
// "Path not found...".
#include <string>

#include "keldra/config/store_statements.h"
#include "keldra/keldra.h"
#include "keldra/store/file_name_field.h"
#include "keldra/store/menus.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;

bool Has(const std::string& name, std::string_view part) {
  return name.find(part) != std::string::npos;
}

// Y, or Enter when yes is the default.
bool AnsweredYes(KeyInput& keys, bool defaultYes) {
  keys.WaitForKey();
  keys.ReadCommandKey();
  if (keys.lastKeyExtended) return false;
  return keys.lastKey == 'Y' || (defaultYes && keys.lastKey == ch::kEnter);
}

}  // namespace

Menus::Creation Menus::AskCreateFile(std::string& name) {
  platform::Dos& dos = k_.machine.dos;
  if (!name.empty() && name.front() == '.') {
    // ".MNU" and the like ask for the files of that kind.
    name = Has(name, "MNU") ? "*.MNU" : Has(name, "LOG") ? "*.LOG" : Has(name, "MEM") ? "*.MEM" : "*";
    k_.currentFileName = name;
    ShowDirectory();
    return Creation::Listed;
  }
  k_.window.Write("Do You Wish To Create " + name + " ?");
  k_.popups.AskYesNo(true, true);
  if (!AnsweredYes(k_.keys, true)) {
    k_.currentFileName = name;
    k_.messages.ShowMessage(MessageCode::FileNotCreated);
    name.clear();
    return Creation::Declined;
  }
  k_.currentFileName = name;
  const platform::Dos::Handle file = dos.Open(name, platform::OpenMode::Create);
  if (file == platform::Dos::kNoHandle) {
    k_.window.WriteLine();
    k_.messages.ReportIoError();
    name.clear();
    return Creation::Declined;
  }
  dos.Close(file);
  dos.TakeResult();
  if (Has(name, ".MNU")) state.newMenuCreated = true;
  return Creation::Created;
}

void Menus::LoadFileDialog(bool interactive) {
  NoteActiveMenuAtEnd note{*this};
  platform::Dos& dos = k_.machine.dos;
  // The typed command brings its name and skips the prompt; the dialogue
  // still has its window for what it says.
  ScopedPopup popup(k_.popups, 10, 8, 70, 11, k_.palette.colours.box[4], 2, " Load A Menu/Log/Memory File (.mnu .log  .mem) ");
  std::string name;
  for (;;) {
    k_.window.ClearWindow();
    k_.window.GotoXY(1, 1);
    k_.window.Write("File: ");
    state.newMenuCreated = false;
    if (interactive) {
      name = ReadFileName(k_, state.lastLoadedName);
    } else {
      name = k_.currentFileName;
      k_.window.Write(name);
    }
    state.lastLoadedName.clear();
    name = UpperCaseAscii(name).substr(0, kMaxFileName);
    if (!Has(name, "*") && !Has(name, ".") && !name.empty()) {
      name += ".MNU";
      const bool exists = dos.Exists(name);
      dos.TakeResult();
      if (!exists) state.newMenuCreated = true;
    }
    k_.currentFileName = name;
    state.typedName = name;
    if (name.empty()) return;
    if (Has(name, "*")) {
      ShowDirectory();
      return;
    }

    const platform::Dos::Handle file = dos.Open(name, platform::OpenMode::Read);
    if (file != platform::Dos::kNoHandle) {
      dos.Close(file);
      dos.TakeResult();
      break;
    }
    if (dos.PeekResult() != platform::Dos::kFileNotFound) {
      // A refused name (a path) or another DOS error: said, and asked again.
      k_.window.WriteLine();
      k_.messages.ReportIoError();
      if (!interactive) return;
      continue;
    }
    dos.TakeResult();
    k_.window.SetHighlight(true);
    k_.window.Write(" NOT in Directory. ");
    k_.window.SetHighlight(false);
    k_.window.WriteLine();
    if (!Has(name, "LOG") && !Has(name, "MNU")) {
      ShowDirectory();
      return;
    }
    const Creation creation = AskCreateFile(name);
    if (creation == Creation::Listed) return;
    if (creation == Creation::Created) break;
    if (!interactive) return;
  }

  state.lastLoadedName = name;
  popup.Close();
  const bool exists = dos.Exists(name);
  dos.TakeResult();
  if (Has(name, ".LOG")) {
    if (exists) UseLoadedLogFile(k_, name);
    return;
  }
  if (Has(name, ".MEM")) {
    if (exists) {
      k_.memoryFiles.memoryFileName = name;
      k_.memoryFiles.LoadMemoryFile();
    }
    return;
  }
  if (Has(name, ".MNU")) {
    if (!exists) return;
    if (state.newMenuCreated) {
      // Made empty just now: the construct utility gives it its first entry.
      state.menuFile = name;
      if (!ConstructMenu()) {
        state.typedName.clear();
        state.lastLoadedName.clear();
        return;
      }
      state.lastMenu = state.menuFile;
      return;
    }
    state.menuFile = name;
    state.lastMenu = name;
    RunMenuLoop();
    return;
  }
  {
    SavedWindowState saved(k_.window);
    k_.window.ClearMessageLine();
    k_.window.WriteChar(k_.messages.bellCharacter);
    k_.window.Write("not a .mnu file - proceed as legitimate? ");
    k_.popups.AskYesNo(false, true);
  }
  if (!AnsweredYes(k_.keys, false)) {
    state.menuFile = state.menuShown.empty() ? state.defaultMenu : state.menuShown;
    return;
  }
  RunMenuLoop();
}

}  // namespace keldra
