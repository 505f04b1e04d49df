// The load dialogue (Shift-F1, or the typed LOAD command): a menu, log or
// memory file by name, with the offer to create a missing menu or log file
// and the directory listing for names with "*". Names stay in the current
// directory: one that would leave it is refused by the DOS services with
// "Path not found...".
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
#include "keldra/store/menus.h"
#include "keldra/store/record_output.h"
#include "keldra/store/setup_line.h"
#include "keldra/store/statement_line.h"
#include "platform/machine.h"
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
  platform::Dos& dos = machine_.dos;
  if (!name.empty() && name.front() == '.') {
    // ".MNU" and the like ask for the files of that kind.
    name = Has(name, "MNU") ? "*.MNU" : Has(name, "LOG") ? "*.LOG" : Has(name, "MEM") ? "*.MEM" : "*";
    messages_.SetCurrentFileName(name);
    ShowDirectory();
    return Creation::Listed;
  }
  window_.Write("Do You Wish To Create " + name + " ?");
  popups_.AskYesNo(true, true);
  if (!AnsweredYes(keys_, true)) {
    messages_.SetCurrentFileName(name);
    messages_.ShowMessage(MessageCode::FileNotCreated);
    name.clear();
    return Creation::Declined;
  }
  messages_.SetCurrentFileName(name);
  const platform::Dos::Handle file = dos.Open(name, platform::OpenMode::Create);
  if (file == platform::Dos::kNoHandle) {
    window_.WriteLine();
    messages_.ReportIoError();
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
  platform::Dos& dos = machine_.dos;
  // The typed command brings its name and skips the prompt; the dialogue
  // still has its window for what it says.
  ScopedPopup popup(popups_, 10, 8, 70, 11, palette_.colours.box[4], 2,
                    " Load A Menu/Log/Memory File (.mnu .log  .mem) ");
  std::string name;
  for (;;) {
    window_.ClearWindow();
    window_.GotoXY(1, 1);
    window_.Write("File: ");
    state.newMenuCreated = false;
    if (interactive) {
      name = fileNameField_.ReadFileName(state.lastLoadedName);
    } else {
      name = messages_.currentFileName();
      window_.Write(name);
    }
    state.lastLoadedName.clear();
    name = UpperCaseAscii(name).substr(0, kMaxFileName);
    if (!Has(name, "*") && !Has(name, ".") && !name.empty()) {
      name += ".MNU";
      const bool exists = dos.Exists(name);
      dos.TakeResult();
      if (!exists) state.newMenuCreated = true;
    }
    messages_.SetCurrentFileName(name);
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
      window_.WriteLine();
      messages_.ReportIoError();
      if (!interactive) return;
      continue;
    }
    dos.TakeResult();
    window_.SetHighlight(true);
    window_.Write(" NOT in Directory. ");
    window_.SetHighlight(false);
    window_.WriteLine();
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
    if (exists) logFiles_.UseLoadedLog(name);
    return;
  }
  if (Has(name, ".MEM")) {
    if (exists) {
      memoryFiles_.memoryFileName = name;
      memoryFiles_.LoadMemoryFile();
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
    SavedWindowState saved(window_);
    window_.ClearMessageLine();
    window_.WriteChar(messages_.bellCharacter);
    window_.Write("not a .mnu file - proceed as legitimate? ");
    popups_.AskYesNo(false, true);
  }
  if (!AnsweredYes(keys_, false)) {
    state.menuFile = state.menuShown.empty() ? state.defaultMenu : state.menuShown;
    return;
  }
  RunMenuLoop();
}

}  // namespace keldra
