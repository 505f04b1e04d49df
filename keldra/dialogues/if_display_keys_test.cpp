// F8 in a captured keldra: the IF filter display with its keys, how it
// gives the keyboard back and goes away, and how it follows the radio while
// the main loop has the keys.
#include "keldra/dialogues/if_display_keys.h"

#include <gtest/gtest.h>

#include "tests/testing/keys.h"
#include "tests/testing/main_loop_keys.h"

namespace keldra {
namespace {

using testing_keys::Char;
using testing_keys::Extended;
using Frames = std::vector<std::string>;
namespace scan = platform::scan;

class IfDisplayKeysTest : public testing_session::MainLoopKeys {
 protected:
  bool Shown() { return session.Row(3).find("op freq") != std::string::npos; }
  ActiveDisplays& displays() { return session.keldra().activeDisplays; }
  ft980sim::Ft980& radio() { return session.sim()->radio(); }
};

TEST_F(IfDisplayKeysTest, F8ShowsTheDisplayInTheFrameOfItsKeys) {
  Press(Extended(scan::kF8));
  EXPECT_EQ(Message(), "Filter Display Active");
  EXPECT_EQ(session.Text(1, 2, 80),
            "\xE2\x94\x82 Active Display  C O M M A N D S: Arrows {Up/Dn/Home=SHIFT} {Lf/Rt/End=WIDTH} "
            "\xE2\x94\x82");
  EXPECT_EQ(session.Attr(2, 2), 0x70) << "the frame's title in reverse video";
  EXPECT_EQ(session.Attr(18, 2), 0x0F) << "its keys in high intensity";
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(displays().ifShown);
  EXPECT_TRUE(displays().holdsKeyboard);
  EXPECT_EQ(At(58, 7, 22), "Width    0.00 %");
}

// Each key of the display, what it sends and where it leaves the filters;
// the readout follows every key.
TEST_F(IfDisplayKeysTest, TheKeysStepAndCentreTheFilters) {
  Press(Extended(scan::kF8));
  struct Case {
    const char* name;
    platform::Key key;
    Frames frames;
    int shift, width;
    const char* shiftLine;
  };
  const Case cases[] = {
      {"Up", Extended(scan::kUp), {"CmdSetIfShift"}, 16, 127, "Shift      100 hz"},
      {"Up again", Extended(scan::kUp), {"CmdSetIfShift"}, 17, 127, "Shift      200 hz"},
      {"Down", Extended(scan::kDown), {"CmdSetIfShift"}, 16, 127, "Shift      100 hz"},
      {"Left", Extended(scan::kLeft), {"CmdSetIfWidth"}, 16, 128, "Shift      100 hz"},
      {"Right", Extended(scan::kRight), {"CmdSetIfWidth"}, 16, 127, "Shift      100 hz"},
      {"Right again", Extended(scan::kRight), {"CmdSetIfWidth"}, 16, 126, "Shift      100 hz"},
      {"Home", Extended(scan::kHome), {"CmdSetIfShift"}, 15, 126, "Shift        0 hz"},
      {"End", Extended(scan::kEnd), {"CmdSetIfWidth"}, 15, 127, "Shift        0 hz"},
      {"Ctrl-Left", Extended(scan::kCtrlLeft), {}, 15, 127, "Shift        0 hz"},
      {"Ctrl-Right", Extended(scan::kCtrlRight), {}, 15, 127, "Shift        0 hz"},
      {"Ctrl-Home", Extended(scan::kCtrlHome), {}, 15, 127, "Shift        0 hz"},
      {"Ctrl-End", Extended(scan::kCtrlEnd), {}, 15, 127, "Shift        0 hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.key);
    EXPECT_EQ(Sent(), c.frames);
    EXPECT_EQ(radio().ifShift(), c.shift);
    EXPECT_EQ(radio().ifWidth(), c.width);
    EXPECT_EQ(At(58, 6, 22), c.shiftLine);
    EXPECT_TRUE(displays().holdsKeyboard);
  }
  Press(Char('x'));
  EXPECT_EQ(Message(), "ERROR - Invalid Command For This Active Display");
  EXPECT_EQ(Sent(), Frames{});
  EXPECT_TRUE(displays().holdsKeyboard);
}

TEST_F(IfDisplayKeysTest, EachLeavingKeyGivesTheKeyboardBackAndKeepsTheDisplay) {
  const platform::Key leaving[] = {testing_keys::kEnter, Char('B'), Char('b'), testing_keys::kEsc,
                                   Extended(scan::kF8)};
  for (const platform::Key& key : leaving) {
    SCOPED_TRACE(key.ch != 0 ? key.ch : key.scan);
    Press(Extended(scan::kF8));
    ASSERT_TRUE(displays().holdsKeyboard);
    Press(key);
    EXPECT_EQ(Message(), "Main Command Set In Control");
    EXPECT_FALSE(displays().holdsKeyboard);
    EXPECT_TRUE(displays().ifShown);
    EXPECT_TRUE(Shown());
    Press(Extended(scan::kF8));
  }
  Press(Extended(scan::kF8));
  Press(testing_keys::kEnter);
  // The main loop has the keys again: Up tunes.
  Press(Extended(scan::kUp));
  EXPECT_EQ(Sent(), Frames{"CmdStep100Up"});
}

TEST_F(IfDisplayKeysTest, F8AgainTakesItAwayAndTheMainScreenComesBack) {
  Press(Extended(scan::kF8));
  Press(Extended(scan::kF8));
  Press(Extended(scan::kF8));
  EXPECT_EQ(Message(), "Deactivate Filter Display");
  EXPECT_EQ(Sent(), Frames{"CmdReadStatus"});
  EXPECT_FALSE(displays().ifShown);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(At(25, 13, 29), "  YAESU Filter Model") << "the filter model window is back";
}

TEST_F(IfDisplayKeysTest, EscInTheMainLoopRemovesIt) {
  Press(Extended(scan::kF8));
  Press(testing_keys::kEsc);
  Press(testing_keys::kEsc);
  EXPECT_EQ(Message(), "Remove Display");
  EXPECT_FALSE(displays().ifShown);
  EXPECT_FALSE(Shown());
}

// While it is shown the shifted function keys keep the band scale as it
// is; it comes back with the display's end.
TEST_F(IfDisplayKeysTest, TheBandScaleStepsAsideWhileItIsShown) {
  BandPlan& plan = session.keldra().bandPlan;
  const uint8_t band = plan.bandCode;
  Press(Extended(scan::kShiftF5));
  EXPECT_EQ(plan.bandCode, band) << "no display, nothing kept aside";
  Press(Extended(scan::kF8));
  Press(testing_keys::kEnter);
  Press(Extended(scan::kShiftF5));
  EXPECT_EQ(plan.bandCode, kBandCodeSuppressed);
  Press(Extended(scan::kF8));
  EXPECT_EQ(plan.bandCode, band);
}

// With the main loop holding the keys, what the radio does shows at once:
// the shifted filter keys, a new mode, a frequency change in FSK.
TEST_F(IfDisplayKeysTest, ItFollowsTheRadioWhileTheMainLoopHasTheKeys) {
  Press(Extended(scan::kF8));
  Press(testing_keys::kEnter);
  Press(Extended(scan::kShiftF4));
  EXPECT_EQ(At(58, 6, 22), "Shift      100 hz");
  Press(Extended(scan::kShiftF7));
  EXPECT_EQ(At(58, 7, 22), "Width\xC2\xBB   0.79 %");

  // F3 and the mode box, Left to LSB: the readout moves to the left.
  Press(Extended(scan::kF3));
  Press(Extended(scan::kLeft));
  EXPECT_EQ(At(2, 3, 21), "Variable Filter (LSB)") << "drawn while the box is open";
  Press(testing_keys::kEnter);
  EXPECT_EQ(At(2, 5, 18), "Band-pass -2500 hz");

  // To FSK (End is FM, Left FSK); the FSK shift box follows.
  Press(Extended(scan::kF3));
  Press(Extended(scan::kEnd));
  Press(Extended(scan::kLeft));
  Press(testing_keys::kEnter);
  Press(testing_keys::kEnter);
  EXPECT_EQ(At(51, 3, 10), "14.247.875") << "the mark a tone below 14.250 MHz";
  Press(Extended(scan::kPgUp));
  EXPECT_EQ(At(51, 3, 10), "14.248.875") << "after +1 kHz";
  Press(Extended(scan::kDown));
  EXPECT_EQ(At(51, 3, 10), "14.248.775") << "after -100 Hz";
}

// Alt-F2 moves the link boxes into rows 1-13; the display stays on top.
TEST_F(IfDisplayKeysTest, TheBigDigitLayoutLeavesItWhole) {
  Press(Extended(scan::kF8));
  Press(testing_keys::kEnter);
  Press(Extended(scan::kAltF2));
  EXPECT_EQ(At(58, 3, 21), "Variable Filter (USB)");
  EXPECT_EQ(At(58, 5, 17), "Band-pass 2500 hz");
  Press(Extended(scan::kAltF2));
  EXPECT_EQ(At(58, 3, 21), "Variable Filter (USB)");
}

TEST_F(IfDisplayKeysTest, TheMemoryDisplayTakesItsPlace) {
  Press(Extended(scan::kF8));
  Press(testing_keys::kEnter);
  Press(Extended(scan::kF7));
  EXPECT_FALSE(displays().ifShown);
  EXPECT_TRUE(displays().memoryShown);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace keldra
