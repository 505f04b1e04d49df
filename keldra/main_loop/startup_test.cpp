// Sessions of keldra from its title screen: the picture, the Exit Options
// and the ways out before and after the radio is captured.
#include <gtest/gtest.h>

#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
namespace keys = testing_keys;

TEST(TitleScreen, Golden) {
  KeldraSession session;
  session.Run();
  ASSERT_FALSE(session.exited());
  session.ExpectScreen("title_screen");
  // Highlight is HICOLOR (light red) on a colour screen; the rest is normal.
  EXPECT_EQ(session.Attr(33, 3), 0x0C);
  EXPECT_EQ(session.Attr(29, 8), 0x0C);
  EXPECT_EQ(session.Attr(31, 5), 0x07);
  EXPECT_EQ(session.Attr(24, 18), 0x07);
}

TEST(TitleScreen, MonochromeLooks) {
  KeldraSession session({.colour = false});
  session.Run();
  session.ExpectScreen("title_screen_mono");
  EXPECT_EQ(session.Attr(33, 3), 0x0F);   // bright
  EXPECT_EQ(session.Attr(24, 18), 0x70);  // reverse video
  EXPECT_EQ(session.Attr(1, 19), 0x70);
}

TEST(TitleScreen, ClockRunsWhileWaiting) {
  KeldraSession session({.start = {1992, 9, 19, 6, 14, 5, 9, 0}});
  session.Run();
  std::string before = session.Row(22);
  session.Wait(3000);
  session.Run();
  EXPECT_NE(session.Row(22), before);
  EXPECT_NE(session.Row(22).find("14:05:1"), std::string::npos);
}

TEST(ExitOptions, GoldenAtTitleScreen) {
  KeldraSession session;
  session.Press(keys::kAltX);
  session.Run();
  ASSERT_FALSE(session.exited());
  // Frame style 2 with the title at column (13 + 73 - 14) div 2 = 36.
  session.ExpectScreen("exit_options_title_screen");
  EXPECT_EQ(session.Attr(15, 10), 0x07);  // colour pair 1, w on k
}

TEST(ExitOptions, WithoutControlTheLowerOptionsAreDim) {
  KeldraSession session;
  session.Run();
  session.keldra().palette.colours.box[1] = {'W', 'b'};
  session.Press(keys::kAltX);
  session.Run();
  session.ExpectScreen("exit_options_without_control");
  EXPECT_EQ(session.Attr(15, 10), 0x1F);  // <CR>: bright white on blue
  EXPECT_EQ(session.Attr(15, 13), 0x1F);  // <X>
  EXPECT_EQ(session.Attr(15, 15), 0x17);  // <Z> and below: low intensity
  EXPECT_EQ(session.Attr(15, 18), 0x17);
}

TEST(ExitOptions, EscAtTitleScreenEndsAtOnce) {
  KeldraSession session;
  session.Press(keys::kAltX);
  session.Press(keys::kEsc);
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 0);
  // Quiet at the title screen: no "Operator ABORTED", no termination text.
  EXPECT_EQ(session.Row(25).find("Operator ABORTED"), std::string::npos);
  EXPECT_EQ(session.Row(25).find("Terminated"), std::string::npos);
  // The radio was never touched.
  EXPECT_FALSE(session.sim()->radio().extControl());
}

TEST(ExitOptions, MinusKeyOpensThemToo) {
  KeldraSession session;
  session.Type("-");
  session.Run();
  EXPECT_EQ(session.Text(20, 25, 24), "Exit Procedure Requested");
}

TEST(ExitOptions, InvalidKeysAreSilentAtTitleScreenThenZTerminates) {
  KeldraSession session;
  session.Press(keys::kAltX);
  session.Type("Q");
  session.Run();
  EXPECT_EQ(session.Row(25).find("Invalid Command"), std::string::npos);
  EXPECT_EQ(session.Text(20, 25, 24), "Exit Procedure Requested");
  session.Type("z");
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 0);
  EXPECT_EQ(session.Text(20, 25, 25), "KELDRA Program Terminated");
}

TEST(ExitOptions, DosShellComesBackToTheStartDirectory) {
  KeldraSession session;
  std::string start = session.machine().dos.CurrentDirectory();
  setenv("COMSPEC", "/bin/true", 1);
  session.Press(keys::kAltX);
  session.Type("X");
  session.Run();
  unsetenv("COMSPEC");
  EXPECT_EQ(session.shellRuns(), 1);
  // Back from the shell at the title screen the program ends at once.
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 0);
  EXPECT_EQ(session.machine().dos.CurrentDirectory(), start);
}

}  // namespace
}  // namespace keldra
