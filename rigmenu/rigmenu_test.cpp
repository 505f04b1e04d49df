// Sessions of rigmenu on the simulated FT-980: the frames of the menu
// commands in wire order, the screens, the port that is not open yet, and
// every way out.
#include "rigmenu/rigmenu.h"

#include <gtest/gtest.h>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/rigmenu_session.h"

namespace rigmenu {
namespace {

using testing_session::CommandNames;
using testing_session::ExpectGoldenTranscript;

// A rigmenu that has taken external control, its transcript cleared.
class InControl : public ::testing::Test {
 protected:
  InControl() {
    session_.Lines({"et"});
    EXPECT_TRUE(session_.sim().radio().extControl());
    session_.sim().ClearTranscript();
  }
  RigmenuSession session_;
};

TEST(Rigmenu, MainMenuScreen) {
  RigmenuSession session;
  session.Type("e");
  session.Run();
  session.ExpectScreen("rigmenu_main_menu");
  EXPECT_EQ(session.Text(1, 10, 34), "Please make Selection from menu. e");
  EXPECT_EQ(session.Attr(1, 3), 0x02);    // the menu in green
  EXPECT_EQ(session.Attr(34, 10), 0x03);  // the answer in cyan
}

// External control opens the port and takes the radio; QQ sends the same
// frames again, which hands control back, and ends.
TEST(Rigmenu, ExternalControlAndEnd) {
  RigmenuSession session;
  session.Lines({"Et", "qq"});
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 0);
  EXPECT_FALSE(session.sim().radio().extControl());
  EXPECT_EQ(session.Text(1, 11, 35), "Program terminated by the Operator.");
  ExpectGoldenTranscript("rigmenu_external_control_and_end", session.sim().transcript());
}

// Before ET there is nothing to hand back: QQ and the end of input both end
// the program at once, and not a byte reaches the radio.
TEST(Rigmenu, EndBeforeExternalControlSendsNothing) {
  for (std::string_view ending : {"QQ\r", "\x04", "\x1A", "sf\r\x04"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(ending)));
    RigmenuSession session;
    session.Type(ending);
    session.Settle();
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitCode(), 0);
    EXPECT_EQ(session.sim().radio().framesReceived(), 0u);
    EXPECT_TRUE(session.sim().transcript().empty());
  }
}

// Ctrl-D at the start of a line, at the menu or deep in a sub-screen, ends
// as QQ does: control handed back, the program ended.
TEST(Rigmenu, EndOfInputEndsAsQqDoes) {
  RigmenuSession byQq;
  byQq.Lines({"ET", "QQ"});
  for (std::string_view keys : {"\x04", "mc\r\x04", "ft\r\x04", "sw\r23\r\x04", "vf\r\x1A"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(keys)));
    RigmenuSession session;
    session.Lines({"ET"});
    session.sim().ClearTranscript();
    session.Type(keys);
    session.Settle();
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitCode(), 0);
    EXPECT_FALSE(session.sim().radio().extControl());
    const std::vector<std::string> names = CommandNames(session.sim().transcript());
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "CmdToggleExtControl");
    EXPECT_EQ(names.back(), "unknown command");  // the LDB instruction
  }
}

TEST_F(InControl, SelectFrequency) {
  session_.Lines({"gv", "sf"});
  session_.Type("15375");
  session_.Run();
  EXPECT_EQ(session_.Text(8, 17, 28), "Enter frequency in Khz.15375");
  session_.Lines({""});
  EXPECT_EQ(session_.sim().radio().operatingFreq(), 1537500u);
  session_.Lines({"SF", "500", "sf", "01420000", "SF", " 9720 "});
  EXPECT_EQ(session_.sim().radio().operatingFreq(), 972000u);
  ExpectGoldenTranscript("rigmenu_select_frequency", session_.sim().transcript());
}

// Letters would become bytes that are not BCD; other lengths than 3 to 5
// digits (or the 8 of the radio's own form) are no frequency in kHz.
TEST_F(InControl, SelectFrequencyRefusesWhatIsNotAFrequency) {
  for (const char* answer : {"12a45", "15.375", "-500", "1", "42", "150000", "1537500", "", "ET"}) {
    SCOPED_TRACE(answer);
    session_.Lines({"sf", answer});
    EXPECT_TRUE(session_.sim().transcript().empty());
    EXPECT_EQ(session_.Text(1, 10, 33), "Please make Selection from menu. ");
    EXPECT_EQ(session_.Row(17), std::string(80, ' '));  // the menu drawn afresh
  }
}

// Channels 11 and 12 go out as 10 and 11 hex, as they always have; the
// radio reads those as modes.
TEST_F(InControl, MemoryChannel) {
  session_.Lines({"MC"});
  EXPECT_EQ(session_.Row(1).substr(0, 37), "Enter number - 01 to 12 --- 00 to End");
  session_.Lines({"01", "10", "11", "12", "7", "00"});
  EXPECT_EQ(session_.Text(1, 10, 33), "Please make Selection from menu. ");
  ExpectGoldenTranscript("rigmenu_memory_channel", session_.sim().transcript());
}

// Mode 9 is no mode: the last mode code goes again, 0 before any mode.
TEST_F(InControl, SetModeResendsThePreviousCode) {
  session_.Lines({"sm", "9"});
  EXPECT_EQ(session_.rigmenu().lastModeCode(), 0);
  session_.Lines({"sm", "2", "sm", "9", "sm", "5"});
  EXPECT_EQ(session_.rigmenu().lastModeCode(), 20);
  ExpectGoldenTranscript("rigmenu_set_mode", session_.sim().transcript());
}

// The one-frame commands and the screens that choose a value, each answer
// a screen does not know sending the value it remembers.
TEST_F(InControl, SwitchesAndSettings) {
  session_.Lines({"hv", "gv", "rc", "tc", "ld"});
  session_.Lines({"fs", "3", "fs", "x"});
  session_.Lines({"iw", "5", "9", "x", "0"});
  session_.Lines({"is", "2", "", "0"});
  session_.Lines({"vf", "rm", "rv", "mr", "vf", "?", "qq"});
  EXPECT_EQ(session_.Text(1, 10, 33), "Please make Selection from menu. ");
  EXPECT_EQ(session_.rigmenu().lastSwitchCode(), 31);
  ExpectGoldenTranscript("rigmenu_switches_and_settings", session_.sim().transcript());
}

TEST_F(InControl, FineTuningScreenAndKeys) {
  session_.Lines({"ft"});
  session_.ExpectScreen("rigmenu_fine_tuning");
  const uint32_t before = session_.sim().radio().operatingFreq();
  session_.Type("3");
  session_.Settle();
  EXPECT_EQ(session_.sim().radio().operatingFreq(), before + 100);  // 1 kHz in 10 Hz units
  ExpectGoldenTranscript("rigmenu_fine_tuning_key_3", session_.sim().transcript());
  EXPECT_EQ(session_.sim().transcript().size(), 40u);  // 20 frames, each echoed or answered
  session_.sim().ClearTranscript();
  session_.Type("x58q");  // x is no key of the screen
  session_.Settle();
  EXPECT_EQ(CommandNames(session_.sim().transcript()),
            (std::vector<std::string>{"CmdStep10Up", "CmdStep100Down", "CmdStep100Down", "CmdStep100Down",
                                      "CmdStep100Down", "CmdStep100Down", "CmdStep100Down", "CmdStep100Down",
                                      "CmdStep100Down", "CmdStep100Down", "CmdStep100Down"}));
  EXPECT_EQ(session_.sim().radio().operatingFreq(), before + 100 + 1 - 100);
  EXPECT_EQ(session_.Text(1, 10, 33), "Please make Selection from menu. ");
}

// The toggle screen (SP) sends its frames alone, one answer at a time; -1 ends.
TEST(Rigmenu, ToggleScreen) {
  RigmenuSession session;
  session.Lines({"sp", "0", "2", "1"});
  EXPECT_TRUE(session.sim().radio().extControl());
  EXPECT_EQ(session.Row(12).substr(0, 17), "Enter 0, 1 or -1 ");
  session.Lines({"-1"});
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 0);
  ExpectGoldenTranscript("rigmenu_toggle_screen", session.sim().transcript());
}

TEST(Rigmenu, ACommandBeforeExternalControlFindsThePortNotOpen) {
  RigmenuSession session;
  session.Lines({"sf", "15375"});
  EXPECT_EQ(session.Text(20, 12, 40), "File not open. Execute External Control.");
  EXPECT_EQ(session.Text(20, 13, 22), "Hit any key to resume.");
  session.Lines({""});
  EXPECT_EQ(session.Text(1, 10, 33), "Please make Selection from menu. ");
  // Ten steps of the fine tuning are one command: one notice.
  session.Lines({"ft"});
  session.Type("3");
  session.Settle();
  EXPECT_EQ(session.Text(20, 12, 40), "File not open. Execute External Control.");
  session.Lines({""});
  EXPECT_EQ(session.Text(16, 5, 41), "Select the increment you want. (Q) to END");
  EXPECT_EQ(session.sim().radio().framesReceived(), 0u);
  EXPECT_FALSE(session.exited());
}

// A port that will not open ends the program with the platform's words.
TEST(Rigmenu, NoPortEndsWithTheFailureNamed) {
  RigmenuSession session(/*radioOnCom1=*/false);
  session.Lines({"et"});
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 1);
  EXPECT_EQ(session.exitMessage(), "COM1: Device unavailable");
}

}  // namespace
}  // namespace rigmenu
