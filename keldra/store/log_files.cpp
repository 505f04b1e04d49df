// Which log is in use: the switch between two, the default log, and the
// names that LOGFILE= and the load dialogue bring.
#include "keldra/store/log_files.h"

#include "keldra/keldra.h"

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

void LogFiles::PublishLogName() {
  const LogState& log = state;
  k_.activeFilesPanel.files.log = {UpperCase(log.logFile), !log.logFile.empty()};
  k_.activeFilesPanel.files.panelStale = true;
}

void LogFiles::AnnounceFile(std::string_view name) {
  k_.window.WriteChar(k_.messages.bellCharacter);
  k_.window.ClearMessageLine();
  k_.window.Write(name);
  k_.window.Write(" is now available...");
}

bool LogFiles::UseDefaultLog(bool& created) {
  LogState& log = state;
  platform::Dos& dos = k_.machine.dos;
  created = false;
  if (!dos.Exists(log.defaultLog)) {
    if (!dos.CreateNew(log.defaultLog)) {
      // Reported in a box of its own: the message line has one row, and the
      // report takes two.
      ScopedPopup box(k_.popups, kReportLeft, kReportTop, kReportRight, kReportBottom, k_.palette.colours.box[kReportColours],
                      kReportFrameStyle, " " + log.defaultLog + " ");
      k_.currentFileName = log.defaultLog;
      k_.messages.ReportIoError();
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
    if (!SameFileName(log.logFile, log.defaultLog)) {
      log.otherLog = log.logFile;
      log.logFile = log.defaultLog;
    } else {
      log.logFile = log.otherLog;
    }
    PublishLogName();
    k_.window.Write("Active Log File: ");
    k_.window.Write(log.logFile);
    return;
  }
  if (!log.logFile.empty()) {
    k_.window.Write("No other log file in use except  ");
    k_.window.Write(log.logFile);
    k_.window.WriteChar(k_.messages.bellCharacter);
    return;
  }
  bool created = false;
  if (UseDefaultLog(created)) AnnounceFile(log.logFile);
}

bool LogFiles::SetLogFileFromStatement(std::string_view field) {
  const std::string_view name = field.substr(0, field.find(' '));
  if (!platform::Dos::ValidName(name)) return false;
  state.logFile = std::string(name);
  PublishLogName();
  return true;
}

bool LogFiles::UseLoadedLog(std::string_view name) {
  LogState& log = state;
  if (!platform::Dos::ValidName(name) || !k_.machine.dos.Exists(name)) return false;
  log.otherLog = log.logFile;
  log.logFile = std::string(name);
  PublishLogName();
  AnnounceFile(log.logFile);
  return true;
}

std::string LogFiles::TimeStamp() const {
  const LogState& log = state;
  if (log.zuluStamp) {
    ClockDisplay& clock = k_.clock;
    clock.ComputeUtc();
    return TimeStampLine({clock.utcHour, clock.utcMinute, clock.utcDay, clock.utcMonth, clock.utcYear}, true);
  }
  const platform::DateTime now = k_.machine.LocalTime();
  return TimeStampLine({now.hour, now.minute, now.day, now.month, TwoDigitYear(now.year)}, false);
}

}  // namespace keldra
