// Sessions of the SW command: the hour lists, the stations shown and the
// frames that tune them.
#include <gtest/gtest.h>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/rigmenu_session.h"

namespace rigmenu {
namespace {

using testing_session::CommandNames;

class Shortwave : public ::testing::Test {
 protected:
  Shortwave() {
    session_.Lines({"et"});
    session_.sim().ClearTranscript();
  }
  std::string StationLine() { return session_.Text(22, 2, 59); }
  RigmenuSession session_;
};

// The radio goes to the general-coverage VFO in AM before the hour is
// asked; each hour's station is shown with its name and tuned.
TEST_F(Shortwave, HoursAndStations) {
  session_.Lines({"sw"});
  EXPECT_EQ(session_.Row(1).substr(0, 36), "Select time - UTC - First 2 numbers.");
  EXPECT_EQ(session_.Row(2).substr(0, 15), "What time - UTC");
  EXPECT_FALSE(session_.sim().radio().hamVfoSelected());
  session_.Lines({"01", "12"});
  EXPECT_EQ(StationLine().substr(0, 31), " Station is Moscow 9.720 Mhz.  ");
  EXPECT_EQ(session_.sim().radio().operatingFreq(), 972000u);
  session_.Lines({"qq", "sw", "20", "16"});
  EXPECT_EQ(StationLine().substr(0, 28), " Station is WABC 0.770 Mhz. ");
  EXPECT_EQ(session_.sim().radio().operatingFreq(), 77000u);
  session_.Lines({"QQ", "sw", "23", "17"});
  EXPECT_EQ(StationLine().substr(0, 35), " Station is Taiwan-VOFC 5.985 Mhz. ");
  // 22 has a label and no entry: the previous station again.
  session_.Lines({"22"});
  EXPECT_EQ(StationLine().substr(0, 35), " Station is Taiwan-VOFC 5.985 Mhz. ");
  session_.Lines({"qq", "sw", "05"});
  EXPECT_EQ(session_.Row(1).substr(0, 19), "Time not available.");
  EXPECT_EQ(session_.Row(15).substr(0, 59), "25-WWV        26-WWV         27-CHU         28-CHU         ");
  session_.Lines({"27", "qq"});
  EXPECT_EQ(session_.sim().radio().operatingFreq(), 333500u);
  EXPECT_EQ(session_.Text(1, 10, 33), "Please make Selection from menu. ");
  testing_session::ExpectGoldenTranscript("rigmenu_broadcast_hours", session_.sim().transcript());
}

TEST_F(Shortwave, HourListScreen) {
  session_.Lines({"sw", "23", "12", "17"});
  session_.ExpectScreen("rigmenu_hour_23");
  EXPECT_EQ(session_.Attr(22, 2), 0x0B);  // the station in bright cyan
  EXPECT_EQ(session_.Attr(1, 15), 0x06);  // the labels in brown
  EXPECT_EQ(session_.Attr(1, 14), 0x0A);  // "Make selection" after a station
}

// Before a station of the list was chosen there is nothing to tune: a code
// without an entry, or none at all, sends nothing.
TEST_F(Shortwave, NothingIsTunedBeforeAStationWasChosen) {
  session_.Lines({"sw", "23"});
  const size_t prepared = session_.sim().transcript().size();
  EXPECT_EQ(CommandNames(session_.sim().transcript()),
            (std::vector<std::string>{"CmdSelectGen", "CmdSetMode"}));
  session_.Lines({"22", "99", "", "x"});
  EXPECT_EQ(session_.sim().transcript().size(), prepared);
  EXPECT_EQ(StationLine(), std::string(59, ' '));
  EXPECT_EQ(session_.Row(14).substr(0, 14), "Make selection");
}

}  // namespace
}  // namespace rigmenu
