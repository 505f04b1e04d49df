// The log files: the notepad that appends one record (time stamp, note,
// setup line) to the log, the switch between two logs, the announcement of
// a log made available, and the ways a name gets here from a LOGFILE=
// statement or a loaded .LOG file. Names stay DOS names in the current
// directory: anything else is refused as the DOS services refuse it.
#pragma once

#include <string>
#include <string_view>

#include "keldra/store/log_record.h"
#include "keldra/store/log_state.h"
#include "platform/machine.h"

namespace keldra {

class Exchange;
class RadioStatus;
class RecordOutput;
class RedrawSet;

class ActiveFilesPanel;
class ClockDisplay;
class KeyInput;
class Messages;
class Palette;
class Popups;
class TextWindow;

class LogFiles {
 public:
  LogFiles(platform::Machine& machine, Palette& palette, TextWindow& window, Popups& popups,
           ClockDisplay& clock, KeyInput& keys, ActiveFilesPanel& activeFilesPanel, Messages& messages,
           Exchange& exchange, RadioStatus& radio, RecordOutput& recordOutput, RedrawSet& redraw)
      : machine_(machine),
        palette_(palette),
        window_(window),
        popups_(popups),
        clock_(clock),
        keys_(keys),
        activeFilesPanel_(activeFilesPanel),
        messages_(messages),
        exchange_(exchange),
        radio_(radio),
        recordOutput_(recordOutput),
        redraw_(redraw) {}

  // ^P: with no log in use, makes the default log the log (created empty
  // and announced when it is not there); otherwise takes a note and writes
  // the record to the log, the printer or both.
  void OpenNotepad();
  // ^Y: between the log in use and the other one.
  void ToggleLogFiles();
  // The bell, then name and " is now available..." on a clear message line.
  void AnnounceFile(std::string_view name);

  // LOGFILE=: the statement's 12-character field names the log (up to its
  // first blank: a DOS name has none). False, and nothing changed, when it
  // names no file of the current directory.
  bool SetLogFileFromStatement(std::string_view field);
  // A .LOG file chosen in the load dialogue: when it is there, the log in
  // use becomes the other log, this one the log, and it is announced.
  // False when it is not there (or names no file of the current directory).
  bool UseLoadedLog(std::string_view name);

  // The time stamp line for a record written now.
  std::string TimeStamp() const;

  // Which logs, and how records are stamped.
  LogState state;

 private:
  // The active files panel shows the log in use.
  void PublishLogName();
  // The default log made the log in use, created empty when it is not
  // there; false when it could not be created (the DOS error reported).
  bool UseDefaultLog(bool& created);
  platform::Machine& machine_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  ActiveFilesPanel& activeFilesPanel_;
  Messages& messages_;
  Exchange& exchange_;
  RadioStatus& radio_;
  RecordOutput& recordOutput_;
  RedrawSet& redraw_;
};

// Log names are DOS names: the same whatever their case.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace keldra
