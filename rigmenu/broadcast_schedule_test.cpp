#include "rigmenu/broadcast_schedule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rigmenu/frequency_text.h"

namespace rigmenu {
namespace {

// The label's code: the digits before the dash ("17-China (VOFC)" is 17).
std::string LabelCode(std::string_view label) {
  return std::string(label.substr(0, label.find('-')));
}

// Every entry can be tuned and is offered by a label that fits its field;
// the only labels without an entry are 22 to 24 of hour 23.
TEST(BroadcastSchedule, EveryStationHasALabelAndATunableFrequency) {
  for (const HourList& list : AllHourLists()) {
    SCOPED_TRACE(list.hour);
    std::set<std::string> labelled;
    for (const LabelRow& row : list.rows) {
      for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_LE(row[i].size(), static_cast<size_t>(kLabelWidths[i])) << row[i];
        if (row[i].empty()) continue;
        labelled.insert(LabelCode(row[i]));
        if (list.Find(LabelCode(row[i])) == nullptr) {
          EXPECT_EQ(list.hour, "23");
          EXPECT_TRUE(row[i] == "22" || row[i] == "23" || row[i] == "24") << row[i];
        }
      }
    }
    for (const Station& station : list.stations) {
      EXPECT_TRUE(labelled.count(std::string(station.code))) << station.code;
      EXPECT_TRUE(FrequencyDigits(station.kHz).has_value()) << station.kHz;
    }
  }
}

TEST(BroadcastSchedule, HoursWithoutAListGetTheTimeSignals) {
  EXPECT_EQ(FindHourList("05"), nullptr);
  EXPECT_EQ(FindHourList("1"), nullptr);
  const HourList& fallback = FallbackHourList();
  EXPECT_EQ(fallback.hour, "00");
  ASSERT_NE(fallback.Find("27"), nullptr);
  EXPECT_EQ(fallback.Find("27")->name, "CHU");
  const HourList* late = FindHourList("23");
  ASSERT_NE(late, nullptr);
  ASSERT_NE(late->Find("17"), nullptr);
  EXPECT_EQ(late->Find("17")->name, "Taiwan-VOFC");
  EXPECT_EQ(late->Find("22"), nullptr);
}

}  // namespace
}  // namespace rigmenu
