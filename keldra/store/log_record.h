// The time stamp line of a log record: hour and minute, "Z" for UTC or a
// blank for local time, four blanks, then day, month and year as the clock
// keeps them: "09:05Z    3-Jan-92". The year drops its century, and from
// 2000 on carries no leading zero ("5" for 2005).
#pragma once

#include <string>

namespace keldra {

struct StampTime {
  int hour = 0;
  int minute = 0;
  int day = 1;
  int month = 1;   // 1-12
  int year2 = 92;  // the year without its century
};

std::string TimeStampLine(const StampTime& time, bool zulu);

}  // namespace keldra
