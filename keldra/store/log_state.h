// The station log: the log file in use, the second one that ^Y switches
// to, the fixed default, and whether records carry a time stamp and in
// which time. The log is plain text for people; the program only appends
// to it, one record at a time, and never reads it back.
#pragma once

#include <string>

namespace keldra {

struct LogState {
  std::string logFile;   // set by LOGFILE=, a loaded .LOG, ^P and ^Y
  std::string otherLog;  // the log ^Y switches back to
  std::string defaultLog = "keldra.log";
  bool timeStamp = true;   // TIMESTAMP=: records begin with a time stamp line
  bool zuluStamp = false;  // ZSTAMP=: the stamp in UTC instead of local time
};

}  // namespace keldra
