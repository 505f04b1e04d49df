// X: 100 Hz steps until a key. The scan looks at the keyboard between
// steps and never waits for the operator, so the test lets it run for a
// while of virtual time, then presses the key itself.
#include <gtest/gtest.h>

#include "tests/testing/freqlist_session.h"

namespace freqlist {
namespace {

class ScanningTest : public InScratchDirectory {};

// One step: the frame and the confirmation, two fixed waits of 0.4 s.
constexpr int kStepMs = 2 * FrameLink::kWaitMs;

void ScanFor(FreqlistSession& session, int steps) {
  session.Run();
  ASSERT_TRUE(session.gaveUp()) << "the scan ended by itself";
  EXPECT_GE(session.Frames().size(), static_cast<size_t>(steps));
  session.machine().keyboard.Push(testing_keys::Char('x'));
  session.Run();
}

TEST_F(ScanningTest, ScansUpUntilAKeyIsPressed) {
  FreqlistSession session({.runLimitMs = 10 * kStepMs});
  session.Run();
  session.Type("X");
  session.Answer("up");  // upper-cased first
  ScanFor(session, 10);
  ASSERT_FALSE(session.exited());
  const size_t steps = session.Frames().size();
  EXPECT_EQ(session.Frames(), std::vector<std::string>(steps, "CmdStep100Up"));
  EXPECT_EQ(session.radio().operatingFreq(), 1425000u + 10 * steps);
  char corner[16];
  std::snprintf(corner, sizeof corner, "%9.5f", (1425000 + 10.0 * steps) / 100000);
  EXPECT_EQ(session.Text(70, 1, 9), corner);
  // The key that ended the scan was taken and dropped: the menu waits.
  EXPECT_EQ(session.Text(50, 19, 19), "Make your selection");
  EXPECT_TRUE(session.machine().keyboard.Empty());
  EXPECT_EQ(session.Text(1, 24, 41), std::string(41, ' '));
}

TEST_F(ScanningTest, ScansDownWithTheKFrame) {
  FreqlistSession session({.runLimitMs = 5 * kStepMs});
  session.Type("X");
  session.Answer("Down");
  session.Run();
  EXPECT_EQ(session.Text(50, 19, 23), "Hit any key to quit -  ");
  session.machine().keyboard.Push(testing_keys::Char('x'));
  session.Run();
  const size_t steps = session.Frames().size();
  ASSERT_GE(steps, 5u);
  EXPECT_EQ(session.Frames(), std::vector<std::string>(steps, "CmdStep100Down"));
  EXPECT_EQ(session.radio().operatingFreq(), 1425000u - 10 * steps);
}

TEST_F(ScanningTest, AnotherDirectionIsRefused) {
  FreqlistSession session;
  session.Type("X");
  session.Run();
  EXPECT_EQ(session.Text(50, 19, 19), "Scan [UP/ DOWN] ?? ");
  session.Answer("sideways");
  session.Run();
  EXPECT_EQ(session.Text(1, 24, 41), "That entry did not work.   Press any key.");
  EXPECT_TRUE(session.Frames().empty());
}

TEST_F(ScanningTest, AWrongEchoEndsTheScan) {
  FreqlistSession session;
  session.Run();
  session.radio().SetFaults({.wrongEchoEvery = 3});
  session.Type("X");
  session.Answer("UP");
  session.Run();
  EXPECT_FALSE(session.gaveUp());
  EXPECT_EQ(session.Text(1, 24, 41), "That entry did not work.   Press any key.");
  EXPECT_EQ(session.Frames().size(), 3u);
  EXPECT_EQ(session.radio().operatingFreq(), 1425020u);
}

}  // namespace
}  // namespace freqlist
