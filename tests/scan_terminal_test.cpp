// A scan in a real terminal: keldra in tmux with the built-in simulator and
// a station on the air (--sim-signal), stopping on it.
#include <gtest/gtest.h>

#include <string>

#include "tests/testing/process_view.h"
#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::HaveTmux;
using testing_session::ScratchDir;
using testing_session::Tmux;
using testing_session::WriteFile;

TEST(ScanTerminal, BandScanStopsOnTheSimulatorsStation) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir;
  WriteFile(dir / "KELDRA.CFG", "AGC=YES\r\n");  // the scans watch the signal line
  Tmux tmux;
  tmux.Start("cd " + dir.path() + " && " + KELDRA_PATH +
             " --simulate --sim-signal 14.030; echo EXIT=$?; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("K E L D R A"));
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("errors detected"));
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("Filter Model"));
  // From the bottom of 20 m at 10 kHz a step and NORM, half a second each:
  // the station is the third step.
  tmux.Keys("C-b");
  ASSERT_TRUE(tmux.WaitFor("Scan Hang Time(sec):   NORM  <CR>"));
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Scan every"));
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitFor("S C A N  O N"));
  EXPECT_TRUE(tmux.WaitFor("SIGNAL:  14.030.000", 10)) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Scan Terminated..."));
  EXPECT_TRUE(tmux.WaitFor(" 14.030.000")) << "the digits are back";
  EXPECT_EQ(tmux.Screen().find("S C A N  O N"), std::string::npos);
  tmux.Keys("M-x");
  ASSERT_TRUE(tmux.WaitFor("Exit Options"));
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitFor("EXIT=0"));
}

}  // namespace
