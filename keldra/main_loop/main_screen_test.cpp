// The main screen of a keldra that has captured the simulated radio: what
// the start-up and the passes of the main loop draw, in both layouts.
#include <gtest/gtest.h>

#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
namespace keys = testing_keys;

constexpr platform::Key kAltF2 = keys::Extended(platform::scan::kAltF2);

class MainScreen : public ::testing::Test {
 protected:
  MainScreen() {
    // The clock's seconds would tie the pictures to the time the start-up
    // takes; the clock has pictures of its own.
    session_.keldra().clock.stopped = true;
    session_.TypeStartUpKeys();
    session_.Run();
  }
  // Text and attribute rows 2-24: the top line and the message line tell
  // of the last key.
  std::vector<std::string> Picture() {
    std::vector<std::string> rows;
    std::string dump = session_.screen().Dump();
    size_t start = 0;
    for (int line = 0; line < 51; ++line) {
      size_t end = dump.find('\n', start);
      std::string row = dump.substr(start, end - start);
      const int n = line % 26;  // rows 1-25, then the "attributes" line
      if (line != 25 && n >= 1 && n <= 23) rows.push_back(row);
      start = end + 1;
    }
    return rows;
  }
  // Rows 2-24 as the eye sees them: each cell's character, and the
  // attribute of every cell that is not a blank on black.
  std::vector<std::string> Seen() {
    std::vector<std::string> rows;
    for (int row = 2; row <= 24; ++row) {
      std::string cells;
      for (int column = 1; column <= 80; ++column) {
        const uint8_t ch = session_.Char(column, row);
        const uint8_t attr = session_.Attr(column, row);
        cells += static_cast<char>(ch);
        cells += ch == ' ' && (attr & 0x70) == 0 ? '.' : static_cast<char>(attr);
      }
      rows.push_back(cells);
    }
    return rows;
  }
  KeldraSession session_;
};

TEST_F(MainScreen, AfterCapture) {
  ASSERT_FALSE(session_.exited());
  session_.ExpectScreen("main_screen");
  EXPECT_FALSE(session_.keldra().redraw.Pending(Redraw::FilterModel));
}

TEST_F(MainScreen, AltF2SwitchesToBigDigitsAndBack) {
  const std::vector<std::string> normal = Picture();
  session_.Press(kAltF2);
  session_.Run();
  session_.ExpectScreen("main_screen_big_digits");
  session_.Press(kAltF2);
  session_.Run();
  EXPECT_EQ(Picture(), normal);
}

// The memory display (F7, left with Esc) stays in rows 1-13: a new filter
// model (Alt-F3) and a file loaded wait behind it, and come back when Esc
// takes the display away.
TEST_F(MainScreen, AnActiveDisplayHoldsBackTheFilterModelAndThePanel) {
  Keldra& k = session_.keldra();
  session_.Press(keys::Extended(platform::scan::kF7));
  session_.Press(keys::kEsc);
  session_.Run();
  ASSERT_TRUE(k.activeDisplays.activeDisplayShown);
  k.activeFilesPanel.files.menu = {"KELDRA.MNU", true};
  k.redraw.Request(Redraw::ActiveFilesPanel);
  session_.Press(keys::Extended(platform::scan::kAltF3));
  session_.Run();
  EXPECT_TRUE(k.filterModel.keldraFilterModel);
  EXPECT_TRUE(k.redraw.Pending(Redraw::FilterModel));
  EXPECT_TRUE(k.redraw.Pending(Redraw::ActiveFilesPanel));
  EXPECT_EQ(session_.Text(26, 13, 20).find("Filter Model"), std::string::npos);
  EXPECT_EQ(session_.Text(56, 8, 21).find("ACTIVE FILES"), std::string::npos);

  session_.Press(keys::kEsc);
  session_.Run();
  EXPECT_FALSE(k.activeDisplays.activeDisplayShown);
  EXPECT_FALSE(k.redraw.Pending(Redraw::FilterModel));
  EXPECT_EQ(session_.Text(26, 13, 20), " KELDRA Filter Model");
  EXPECT_EQ(session_.Text(56, 10, 18), "MeNU:   KELDRA.MNU");
}

// In the big-digit layout the link boxes and the control indicator stand
// in rows 3-5, inside the active-display area: they come back with the main
// screen's pictures when the display goes.
TEST_F(MainScreen, TheBigDigitIndicatorsComeBackAfterADisplay) {
  session_.Press(kAltF2);
  session_.Press(keys::Extended(platform::scan::kF7));
  session_.Press(keys::kEsc);  // the channel picker ends
  session_.Run();
  ASSERT_TRUE(session_.keldra().activeDisplays.activeDisplayShown);
  session_.Press(keys::kEsc);  // the display goes
  session_.Run();
  EXPECT_EQ(session_.Text(65, 3, 5), "COM 1");
  EXPECT_EQ(session_.Text(70, 4, 3), "\xC2\xBB\xE2\x88\xA9\xC2\xAB");
  EXPECT_EQ(session_.Text(74, 4, 5), "FT980");
}

// The pass after a key shows what the radio reports: the dial after a
// 100 Hz step; with the clarifier on, the steps move its offset instead.
TEST_F(MainScreen, TheNextPassShowsTheStepAndTheClarifier) {
  session_.Press(keys::Char(28));  // Ctrl-backslash: the receive clarifier on
  session_.Press(keys::kUp);
  session_.Press(keys::kUp);
  session_.Run();
  EXPECT_EQ(session_.Text(1, 23, 12), " 14.250.200 ");
  EXPECT_EQ(session_.Text(19, 22, 18), "RIT Rx> +  200 Hz ");
  session_.Press(keys::Char(28));
  session_.Press(keys::kUp);
  session_.Run();
  EXPECT_EQ(session_.Text(1, 23, 12), " 14.250.100 ");
  EXPECT_EQ(session_.Text(19, 22, 18), std::string(18, ' '));
}

// Alt-S writes the 148 status positions over the working area, scrolling
// it; the dump stays for the operator to read until the next key, which
// finds the main screen as it was (the transmitter's mark in row 20
// included), in either layout. A second dump looks like the first.
TEST_F(MainScreen, TheStatusDumpStaysUntilTheNextKey) {
  session_.Press(keys::kTab);  // RTS up: its mark stands in row 20
  session_.Run();
  const RadioStatus& r = session_.keldra().radio;
  std::string values;
  for (int position = 1; position <= 148; ++position) {
    if (position > 1) values += ' ';
    values += std::to_string(r.At(position));
  }
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big digits" : "normal");
    if (big) {
      session_.Press(kAltF2);
      session_.Run();
    }
    const std::vector<std::string> before = Seen();
    session_.Press(keys::kAltS);
    session_.Run();
    std::string area;
    for (int row = 1; row <= 20; ++row) area += session_.Text(1, row, 80);
    EXPECT_NE(area.find(values), std::string::npos) << "the whole dump is shown";
    const std::vector<std::string> dumped = Seen();
    session_.Press(keys::kAltS);
    session_.Run();
    EXPECT_EQ(Seen(), dumped) << "nothing stacked";
    session_.Press(keys::Extended(platform::scan::kShiftF2));  // changes nothing shown
    session_.Run();
    EXPECT_EQ(Seen(), before);
  }
}

// A captured keldra with the display its key opens left standing (the
// key, then Esc), the clock stopped so that only the display draws.
void LeaveDisplayStanding(KeldraSession& session, uint8_t opener) {
  session.keldra().clock.stopped = true;
  session.TypeStartUpKeys();
  session.Run();
  session.Press(keys::Extended(opener));
  session.Press(keys::kEsc);
  session.Run();
}

// A display opened by its key and left standing keeps its frame and legend
// when the big-digit layout draws it again.
TEST(StandingDisplay, KeepsItsFrameInTheBigDigitLayout) {
  for (uint8_t opener : {platform::scan::kF7, platform::scan::kF8}) {
    SCOPED_TRACE(opener == platform::scan::kF8 ? "F8" : "F7");
    KeldraSession session;
    LeaveDisplayStanding(session, opener);
    const std::string top = session.Row(1), legend = session.Row(2);
    ASSERT_NE(legend.find("Active Display"), std::string::npos) << legend;
    session.Press(kAltF2);
    session.Run();
    EXPECT_EQ(session.Row(1), top);
    EXPECT_EQ(session.Row(2), legend);
  }
}

// A display left standing (F8 or F7, then Esc) keeps the top edge of its
// frame through the passes of keys that end with nothing more to do.
TEST(StandingDisplay, KeepsTheTopEdgeOfItsFrame) {
  for (uint8_t opener : {platform::scan::kF8, platform::scan::kF7}) {
    SCOPED_TRACE(opener == platform::scan::kF8 ? "F8" : "F7");
    KeldraSession session;
    LeaveDisplayStanding(session, opener);
    ASSERT_TRUE(session.keldra().activeDisplays.activeDisplayShown);
    const std::string top = session.Row(1);
    ASSERT_NE(top.find("\xE2\x94\x80"), std::string::npos) << "the frame's top edge";
    for (platform::Key key : {keys::Char(platform::ch::kCtrlT), keys::Char(platform::ch::kCtrlT),
                              keys::Extended(platform::scan::kUp)}) {
      session.Press(key);
      session.Run();
      EXPECT_EQ(session.Row(1), top);
    }
  }
}

}  // namespace
}  // namespace keldra
