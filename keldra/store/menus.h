// Menu files: numbered entries of statements that put the radio into one
// setup each, shown in a popup and chosen by arrows or by number, stepped
// through, chained, and built by the construct utility that appends the
// radio's present setup as a new entry. Also the load dialogue for menu,
// log and memory files and the directory listing.
//
// A menu file:
//
//   TITLE=Twenty metres            <- header: title, MENUCOLOR=, general
//   MENUCOLOR=W b                     statements, "*" comments
//   [1] SSB net
//   FREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB
//   [2] CW end
//   FREQ=1402500 MODE=CWN IFWIDTH=-018
//
// The file is read whole for each operation and closed at once; nothing of
// a menu stays but its names, counts and the entry in use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace keldra {

class RecordOutput;
class FileErrors;
class FileNameField;
class LogFiles;

class ActiveDisplays;
class ActiveFilesPanel;
class Clarifier;
class ClockDisplay;
class Cursor;
class EntryStatements;
class Exchange;
class FilterModel;
class GeneralStatements;
class KeyInput;
class MemoryFiles;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class Tabs;
class TextWindow;
class TopLine;
struct Activity;

struct MenuState {
  bool menuActive = false;      // a menu file is open for choosing
  std::string menuShown;        // the menu last shown
  std::string lastMenu;         // the menu of the space bar, Alt-Y and the scans
  std::string otherMenu;        // the menu Alt-Y switches back to
  std::string menuFile;         // the file the construct utility appends to
  std::string defaultMenu;      // the fixed default menu
  std::string lastLoadedName;   // offered by the File: prompt
  std::string typedName;        // the name being loaded
  bool chainMenu = false;       // an entry's LOAD= named another menu
  bool menuEmpty = false;       // the file shown had no entry
  bool newMenuCreated = false;  // an empty file made here has no entry yet
  uint8_t entryCount = 0;       // entries of the menu shown, 0-21
  uint8_t selection = 1;        // the entry selected
  std::string typedChoice;      // the number the operator typed
  std::string activeEntryText;  // the header line of the entry last run
};

class Menus {
 public:
  static constexpr int kMaxEntries = 21;
  static constexpr std::string_view kDefaultMenu = "keldra.mnu";

  Menus(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
        Palette& palette, TextWindow& window, Cursor& cursor, TopLine& topLine, Popups& popups,
        ClockDisplay& clock, KeyInput& keys, ActiveFilesPanel& activeFilesPanel, Messages& messages,
        Exchange& exchange, Tabs& tabs, Clarifier& clarifier, FilterModel& filterModel,
        ActiveDisplays& activeDisplays, MemoryFiles& memoryFiles, RecordOutput& recordOutput,
        FileErrors& fileErrors, FileNameField& fileNameField, LogFiles& logFiles,
        EntryStatements& entryStatements, GeneralStatements& generalStatements)
      : machine_(machine),
        redraw_(redraw),
        activity_(activity),
        radio_(radio),
        palette_(palette),
        window_(window),
        cursor_(cursor),
        topLine_(topLine),
        popups_(popups),
        clock_(clock),
        keys_(keys),
        activeFilesPanel_(activeFilesPanel),
        messages_(messages),
        exchange_(exchange),
        tabs_(tabs),
        clarifier_(clarifier),
        filterModel_(filterModel),
        activeDisplays_(activeDisplays),
        memoryFiles_(memoryFiles),
        recordOutput_(recordOutput),
        fileErrors_(fileErrors),
        fileNameField_(fileNameField),
        logFiles_(logFiles),
        entryStatements_(entryStatements),
        generalStatements_(generalStatements) {
    Reset();
  }
  void Reset();

  // --- the operator's keys
  // Shift-F1, or the typed LOAD command with the name in the current file
  // name (interactive false).
  void LoadFileDialog(bool interactive);
  // ^X, or a name with "*": the files of the kind the current file name
  // names (.MNU, .MEM, .LOG), or all of them.
  void ShowDirectory();
  // The space bar.
  void ReloadLastMenu();
  // Alt-Y.
  void ToggleMenuFiles();
  // Backspace (back) and Ctrl-Backspace (forward) while no slot is marked.
  void StepMenuEntry(bool forward);
  // Alt-P. False when the file it had to create was removed again (nothing
  // reached it).
  bool ConstructMenu();

  // --- steps, also for the menu scan
  // lastMenu can be opened: the menu is active, at entry 1.
  bool OpenLastMenu();
  // The entries of lastMenu (at most 21); with fewer than 2 the menu is
  // no longer active.
  int CountMenuEntries();
  // Reads and shows typedName in its popup; true when the popup is open.
  bool ShowMenu();
  void ChooseMenuEntry();
  // Finds the entry marked [n] in the menu read last; true when it is there.
  bool FindMenuEntry(int n);
  // Finds the entry at this position (1 for the first) in the file's order,
  // whatever its number: the menu as shown, stepped and scanned.
  bool FindMenuEntryAt(int position);
  // Runs the entry found: the IF filters centred, the VFO, then its lines.
  // True when the entry counts as having sent the radio a command: its last
  // statement line did (a line with a "*" adds to the line before), or it
  // has no line at all (the filters and the VFO went out). An entry of
  // comments only sends nothing.
  bool RunMenuEntry();
  // The menu loop: shown, chosen, a pending memory file loaded, chained
  // menus followed, the displays refreshed.
  void RunMenuLoop();

  // --- the LOAD= statement
  void NameMenuFromStatement(std::string_view name);
  void DropMenu();

  MenuState state;
  // KEYNUM=: Num Lock for numbers, menus chosen by number only.
  bool keyNum = false;

 private:
  enum class Creation : uint8_t { Created, Declined, Listed };
  Creation AskCreateFile(std::string& name);
  // Reads a whole menu file into lines_; false (reported) when it cannot.
  bool ReadMenuFile(std::string_view name, bool report = true);
  int EntriesRead() const;
  // The tabs go off for every entry looked for.
  void LeaveTabs();
  // The lines of the entry under this header are comments, one at least
  // (blank lines aside).
  bool OnlyComments(size_t header) const;
  // The entry whose header is lines_[line] becomes the one to run.
  bool TakeEntry(size_t line);
  void ApplyHeader(bool applyGeneral);
  void PlaceMenuCursor();
  bool ChooseByNumber(const std::string& typed);
  // Runs the entry found, if it was, and redraws the filter model when the
  // entry changed it.
  void RunChosenEntry(bool found);
  void RefreshDisplays();
  // The active files panel shows the menu of the space bar, while a menu
  // is active.
  void NoteActiveMenu();
  struct NoteActiveMenuAtEnd {
    Menus& menus;
    ~NoteActiveMenuAtEnd() { menus.NoteActiveMenu(); }
  };

  platform::Machine& machine_;
  RedrawSet& redraw_;
  Activity& activity_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Cursor& cursor_;
  TopLine& topLine_;
  Popups& popups_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  ActiveFilesPanel& activeFilesPanel_;
  Messages& messages_;
  Exchange& exchange_;
  Tabs& tabs_;
  Clarifier& clarifier_;
  FilterModel& filterModel_;
  ActiveDisplays& activeDisplays_;
  MemoryFiles& memoryFiles_;
  RecordOutput& recordOutput_;
  FileErrors& fileErrors_;
  FileNameField& fileNameField_;
  LogFiles& logFiles_;
  EntryStatements& entryStatements_;
  GeneralStatements& generalStatements_;
  std::vector<std::string> lines_;
  size_t entryLine_ = 0;  // the header line of the entry found
  std::string title_;
  bool doubleSpaced_ = false;
};

}  // namespace keldra
