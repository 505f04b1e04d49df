// Ctrl-Q in a captured keldra: the status page over the screen, what it
// reads from the radio, and what the key that closes it leaves behind.
#include "keldra/screen/status_page.h"

#include <gtest/gtest.h>

#include "tests/testing/keys.h"
#include "tests/testing/main_loop_keys.h"

namespace keldra {
namespace {

using testing_keys::Char;
using testing_keys::Extended;
using Frames = std::vector<std::string>;
namespace scan = platform::scan;

constexpr platform::Key kCtrlQ = Char(17);

class StatusPageTest : public testing_session::MainLoopKeys {
 protected:
  // The left column's lines (window rows), the right column's.
  std::string Left(int row) { return At(4, row + 3, 45); }
  std::string Right(int row) { return At(51, row + 3, 27); }
};

TEST_F(StatusPageTest, ReceivePicture) {
  Press(kCtrlQ);
  EXPECT_EQ(Sent(), Frames{"CmdReadStatus"});
  session.ExpectScreen("status_page_receive");
}

TEST_F(StatusPageTest, TransmitPicture) {
  Press(testing_keys::kTab);
  ASSERT_TRUE(session.keldra().radio.transmitting);
  Press(kCtrlQ);
  session.ExpectScreen("status_page_transmit");
  EXPECT_NE(session.Attr(40, 2) & 0x80, 0) << "the title blinks";
  Press(Char(' '));
  Press(testing_keys::kTab);
}

// The screen under the page comes back; the key that closed it is not a
// command of the main loop.
TEST_F(StatusPageTest, AKeyClosesItAndTheRadioIsReadAgain) {
  auto rows = [this] {
    std::vector<std::string> under = session.Rows();
    return std::vector<std::string>(under.begin() + 1, under.end() - 1);
  };
  const std::vector<std::string> before = rows();
  Press(kCtrlQ);
  Press(Extended(scan::kUp));
  EXPECT_EQ(Sent(), Frames{"CmdReadStatus"}) << "the key only closes the page";
  EXPECT_EQ(rows(), before);
}

// The set Shift-F3 would bring back is shown from the saved setup itself;
// the radio's picture in the program stays the radio's.
TEST_F(StatusPageTest, TheSavedSetIsShownBesideTheLiveOne) {
  Press(Extended(scan::kShiftF2));
  Press(Extended(scan::kPgUp));
  Press(Extended(scan::kF3));
  Press(Extended(scan::kRight));
  Press(testing_keys::kEnter);
  Press(kCtrlQ);
  EXPECT_EQ(Left(3), "Operating Freq  = 14.251.000  CWW HAM VFO");
  EXPECT_EQ(Right(9), "Setup in <Shft F3> key:");
  EXPECT_EQ(Right(10), "14.250.000  USB HAM VFO");
  EXPECT_EQ(FreqDisplayText(session.keldra().radio.operatingFreq()), "14.251.000");
  EXPECT_EQ(session.keldra().radio.operatingMode(), ModeCode::Cww);
}

TEST_F(StatusPageTest, SlotsAndFeatures) {
  Press(kCtrlQ);
  EXPECT_EQ(Right(4), "Frequency Slots Loaded:   0");
  EXPECT_EQ(Right(5), "");
  EXPECT_EQ(Right(3), "");
  Press(Char(' '));
  Press(Char(19));  // Ctrl-S marks the frequency in slot 1
  Press(Char(5));   // Ctrl-E: the automatic VFO feature
  Press(kCtrlQ);
  EXPECT_EQ(Right(4), "Frequency Slots Loaded:   1");
  EXPECT_EQ(Right(5), "Selected Slot = 1");
  EXPECT_EQ(Right(3), "Auto VFO Feature ON");
  EXPECT_EQ(session.Attr(51, 6), 0x0C) << "highlighted in HICOLOR";
}

}  // namespace
}  // namespace keldra
