// The shortwave broadcast schedule: for a few UTC hours, the stations the
// menu offers by two-digit code. The menu shows each hour's labels, four to
// a row; tuning uses the name stored with the entry, which need not be the
// label's ("17-China (VOFC)" tunes Taiwan-VOFC). Labels "22" to "24" of
// hour 23 have no entry. An hour not in the schedule gets the time-signal
// stations of hour 00.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace rigmenu {

struct Station {
  std::string_view code;  // "12"
  std::string_view kHz;   // "9720"
  std::string_view name;  // "Moscow"
};

// Four label fields of 14, 15, 15 and 15 columns; empty ones stay blank.
using LabelRow = std::array<std::string_view, 4>;
inline constexpr std::array<int, 4> kLabelWidths = {14, 15, 15, 15};

struct HourList {
  std::string_view hour;  // "01"
  bool blankLineFirst;
  std::span<const LabelRow> rows;
  std::span<const Station> stations;

  // The entry of a code, or null.
  const Station* Find(std::string_view code) const;
};

// The list for an hour typed as its first two digits, or null.
const HourList* FindHourList(std::string_view hour);
// The list an hour without one gets: the time signals of hour 00.
const HourList& FallbackHourList();
// Every list, for tests.
std::span<const HourList> AllHourLists();

}  // namespace rigmenu
