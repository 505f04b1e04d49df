// Which log is in use: the switch between two, the default log, and the
// names that LOGFILE= and the load dialogue bring.
#include "keldra/store/log_files.h"

#include "keldra/link/redraw.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {

constexpr int kReportLeft = 20, kReportTop = 21, kReportRight = 80, kReportBottom = 24;
constexpr int kReportColours = 4;
constexpr int kReportFrameStyle = 2;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

}  // namespace

bool SameFileName(std::string_view a, std::string_view b) {
  return UpperCase(a) == UpperCase(b);
}

// The panel gets an upper-case copy while the state keeps the name as given: keldra.log shows as
// KELDRA.LOG. An empty name marks the log as not loaded. Each change of logFile in this class's
// code here is followed by this call, or the panel would show the old name.
void LogFiles::PublishLogName() {
  const LogState& log = state;
  activeFilesPanel_.files.log = {UpperCase(log.logFile), !log.logFile.empty()};
  redraw_.Request(Redraw::ActiveFilesPanel);
}

void LogFiles::AnnounceFile(std::string_view name) {
  window_.WriteChar(messages_.bellCharacter);
  window_.ClearMessageLine();
  window_.Write(name);
  window_.Write(" is now available...");
}

bool LogFiles::UseDefaultLog(bool& created) {
  LogState& log = state;
  platform::Dos& dos = machine_.dos;
  created = false;
  // Creation is tried only when the file is missing, so an existing log keeps its records. On
  // failure logFile and the panel stay as they were, and the box closes with its scope.
  if (!dos.Exists(log.defaultLog)) {
    if (!dos.CreateNew(log.defaultLog)) {
      // Reported in a box of its own: the message line has one row, and the
      // report takes two.
      ScopedPopup box(popups_, kReportLeft, kReportTop, kReportRight, kReportBottom,
                      palette_.colours.box[kReportColours], kReportFrameStyle, " " + log.defaultLog + " ");
      messages_.SetCurrentFileName(log.defaultLog);
      messages_.ReportIoError();
      return false;
    }
    created = true;
  }
  log.logFile = log.defaultLog;
  PublishLogName();
  return true;
}

void LogFiles::ToggleLogFiles() {
  LogState& log = state;
  if (!log.otherLog.empty()) {
    // With LOG2.LOG in use and keldra.log the default, the first call saves LOG2.LOG in otherLog
    // and takes keldra.log; the next finds the default in use and takes LOG2.LOG back. otherLog
    // stays set, so the two keep alternating.
    if (!SameFileName(log.logFile, log.defaultLog)) {
      log.otherLog = log.logFile;
      log.logFile = log.defaultLog;
    } else {
      log.logFile = log.otherLog;
    }
    PublishLogName();
    window_.Write("Active Log File: ");
    window_.Write(log.logFile);
    return;
  }
  if (!log.logFile.empty()) {
    window_.Write("No other log file in use except  ");
    window_.Write(log.logFile);
    window_.WriteChar(messages_.bellCharacter);
    return;
  }
  // The default log is announced whether it was just created or already there.
  bool created = false;
  if (UseDefaultLog(created)) AnnounceFile(log.logFile);
}

bool LogFiles::SetLogFileFromStatement(std::string_view field) {
  // Without a blank, find gives npos and the whole field is the name. The file need not exist, and
  // otherLog is left alone.
  const std::string_view name = field.substr(0, field.find(' '));
  if (!platform::Dos::ValidName(name)) return false;
  state.logFile = std::string(name);
  PublishLogName();
  return true;
}

bool LogFiles::UseLoadedLog(std::string_view name) {
  LogState& log = state;
  if (!platform::Dos::ValidName(name) || !machine_.dos.Exists(name)) return false;
  // Saved before logFile is overwritten. With no log in use otherLog becomes empty, and
  // ToggleLogFiles then has nothing to switch to.
  log.otherLog = log.logFile;
  log.logFile = std::string(name);
  PublishLogName();
  AnnounceFile(log.logFile);
  return true;
}

std::string LogFiles::TimeStamp() const {
  const LogState& log = state;
  if (log.zuluStamp) {
    ClockDisplay& clock = clock_;
    // Must come before the utc fields are read for the stamp.
    clock.ComputeUtc();
    return TimeStampLine({clock.utcHour, clock.utcMinute, clock.utcDay, clock.utcMonth, clock.utcYear}, true);
  }
  const platform::DateTime now = machine_.LocalTime();
  return TimeStampLine({now.hour, now.minute, now.day, now.month, TwoDigitYear(now.year)}, false);
}

}  // namespace keldra
