/*
 * Formats a clock reading as one line of text, bringing out-of-range numbers into bounds instead
 * of refusing them.
 */
#include "keldra/store/log_record.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace keldra {

namespace {
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::string TimeStampLine(const StampTime& time, bool zulu) {
  // A month outside 1-12 becomes January, which keeps the table index within 0-11.
  const int month = time.month >= 1 && time.month <= 12 ? time.month : 1;
  char line[40];
  // The remainders limit each number to two digits, so the line fits the buffer.
  std::snprintf(line, sizeof line, "%02d:%02d%c    %d-%s-%d", time.hour % 100, time.minute % 100,
                zulu ? 'Z' : ' ', time.day % 100,
                std::string(kMonths[static_cast<size_t>(month - 1)]).c_str(), time.year2 % 100);
  return line;
}

}  // namespace keldra
