// The time stamp line of a log record: hour and minute, "Z" for UTC or a
// blank for local time, four blanks, then day, month and year as the clock
// keeps them: "09:05Z    3-Jan-92". The year drops its century, and from
// 2000 on carries no leading zero ("5" for 2005).
#pragma once

#include <string>
#include <vector>

namespace keldra {

// One record of the log (and one entry the construct utility appends to a
// menu): the time stamp line when records carry one, the note when one was
// typed, the setup line (one or two lines, split at its CR LF), then an
// empty line. Written with CR LF after every line.
struct LogRecord {
  std::string timeStamp;  // empty: no time stamp line
  std::string note;       // empty: no note line
  std::string setupLine;  // may hold a CR LF where it is broken in two
  std::vector<std::string> Lines() const;
};

struct StampTime {
  int hour = 0;
  int minute = 0;
  int day = 1;
  int month = 1;   // 1-12
  int year2 = 92;  // the year without its century
};

std::string TimeStampLine(const StampTime& time, bool zulu);

}  // namespace keldra
