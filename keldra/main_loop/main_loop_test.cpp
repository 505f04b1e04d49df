// Sessions of keldra past capture: the main loop on the simulated radio, its
// ways out, and the start-up that finds no radio.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
namespace keys = testing_keys;

// A keldra past its title screen, waiting in the main loop.
class MainLoop : public ::testing::Test {
 protected:
  MainLoop() {
    session_.TypeStartUpKeys();
    session_.Run();
  }
  std::string Message() { return session_.Text(20, 25, 61); }
  KeldraSession session_;
};

TEST_F(MainLoop, CapturedScreen) {
  ASSERT_FALSE(session_.exited());
  EXPECT_TRUE(session_.keldra().exchange.inControl);
  EXPECT_TRUE(session_.sim()->radio().extControl());
  EXPECT_EQ(Message().substr(0, 50), "FT-980  C A P T U R E D - KELDRA Now In Control - ");
  EXPECT_EQ(session_.Text(1, 25, 16), "COMMAND >       ");
  EXPECT_EQ(session_.Text(70, 23, 3), "\xC2\xBB\xE2\x88\xA9\xC2\xAB");  // »∩«
  EXPECT_EQ(session_.Text(65, 22, 5), "COM 1");
  EXPECT_EQ(session_.Text(66, 23, 2), "PC");
  EXPECT_EQ(session_.Text(74, 23, 5), "FT980");
  EXPECT_EQ(session_.Attr(65, 22), 0x60);               // colour pair 2
  EXPECT_EQ(session_.Text(44, 21, 1), "\xE2\x95\x93");  // the clock box
}

TEST_F(MainLoop, UnknownKeyShowsInvalidCommandAndTheHint) {
  session_.Press(keys::kEsc);  // no line raised, no active display
  session_.Run();
  EXPECT_EQ(Message().substr(0, 23), "ERROR - Invalid Command");
  EXPECT_EQ(session_.Text(20, 1, 30), "F1=HELP              AltX=EXIT");
  EXPECT_EQ(session_.Attr(20, 1), 0xA0);  // colour pair 6, blinking
  EXPECT_EQ(session_.Attr(1, 1), 0x20);
}

// What a key did ends its pass: an ordinary key that is no command says so
// with the key hint, an extended one without it, and a key that does
// nothing says nothing. Every character code is a key, 255 (the no-break
// space) too.
TEST_F(MainLoop, EachKeyEndsThePassByWhatItDid) {
  struct Case {
    const char* name;
    platform::Key key;
    bool invalid;
    bool hint;
  };
  const Case cases[] = {
      {"Ctrl-C", keys::Char(3), true, true},
      {"the no-break space", keys::Char('\xFF'), true, true},
      {"F11", keys::Extended(platform::scan::kF11), true, false},
      {"Alt-F8", keys::Extended(platform::scan::kAltF8), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.keldra().topLine.ClearTopLine();
    session_.Press(c.key);
    session_.Run();
    EXPECT_EQ(Message().substr(0, 23), c.invalid ? "ERROR - Invalid Command" : std::string(23, ' '));
    EXPECT_EQ(session_.Text(20, 1, 30) == "F1=HELP              AltX=EXIT", c.hint) << session_.Row(1);
  }
}

TEST_F(MainLoop, EscInExitOptionsAborts) {
  session_.Press(keys::kAltX);
  session_.Run();
  EXPECT_EQ(Message().substr(0, 24), "Exit Procedure Requested");
  session_.Press(keys::kEsc);
  session_.Run();
  ASSERT_FALSE(session_.exited());
  EXPECT_EQ(Message(), "Operator ABORTED" + std::string(45, ' '));
  // The pop-up is gone and the radio is still ours.
  EXPECT_EQ(session_.Row(8).find("Exit Options"), std::string::npos);
  EXPECT_TRUE(session_.sim()->radio().extControl());
}

TEST_F(MainLoop, InvalidKeyInExitOptionsBeepsAndWaits) {
  session_.Press(keys::kAltX);
  session_.Type("Q");
  session_.Run();
  EXPECT_EQ(Message().substr(0, 23), "ERROR - Invalid Command");
  EXPECT_NE(session_.Row(8).find("Exit Options"), std::string::npos);
  EXPECT_GE(session_.bells(), 1);
}

TEST_F(MainLoop, EnterReleasesTheRadio) {
  session_.Press(keys::kAltX);
  session_.Press(keys::kEnter);
  session_.Run();
  ASSERT_TRUE(session_.exited());
  EXPECT_EQ(session_.exitCode(), 0);
  EXPECT_FALSE(session_.sim()->radio().extControl());
  EXPECT_EQ(Message().substr(0, 25), "KELDRA Program Terminated");
}

// The transmitter drops before the radio is handed back, then the toggle.
TEST_F(MainLoop, EnterWhileTransmittingDropsTheTransmitterFirst) {
  session_.Press(keys::kTab);
  session_.Run();
  ASSERT_TRUE(session_.sim()->radio().transmitting());
  session_.sim()->ClearTranscript();
  session_.Press(keys::kAltX);
  session_.Press(keys::kEnter);
  session_.Run();
  ASSERT_TRUE(session_.exited());
  EXPECT_EQ(session_.exitCode(), 0);
  testing_session::ExpectGoldenTranscript("release_while_transmitting", session_.sim()->transcript());
}

// A radio that stops answering while the transmitter is keyed: RTS drops
// when the failure is known, before the five seconds of the window, and the
// program ends with the failure status.
TEST_F(MainLoop, TheCommunicationFailureDropsTheTransmitterAndEndsWithOne) {
  session_.Press(keys::kTab);
  session_.Run();
  ASSERT_TRUE(session_.sim()->radio().transmitting());
  // The continuous transmit monitor reads the radio while the program waits.
  session_.keldra().activity.continuousTxMonitor = true;
  session_.sim()->SetFaults({.silentAfterFrames = 1});
  session_.sim()->ClearTranscript();
  session_.Run();
  ASSERT_TRUE(session_.exited());
  EXPECT_EQ(session_.exitCode(), 1);
  EXPECT_NE(session_.Row(5).find("COMMUNICATION FAILED"), std::string::npos);
  int64_t rtsOffUs = -1;
  for (const auto& entry : session_.sim()->transcript()) {
    if (entry.event.what == "RTS off") rtsOffUs = entry.atUs;
  }
  ASSERT_GE(rtsOffUs, 0);
  EXPECT_GE(session_.machine().clock().NowUs() - rtsOffUs, 5'000'000);
}

TEST_F(MainLoop, ZLeavesTheRadioCapturedWithTheLinesDown) {
  session_.Press(keys::kTab);  // key the transmitter first
  session_.Run();
  EXPECT_TRUE(session_.sim()->radio().transmitting());
  session_.Press(keys::kAltX);
  session_.Type("Z");
  session_.Run();
  ASSERT_TRUE(session_.exited());
  EXPECT_EQ(session_.exitCode(), 0);
  EXPECT_TRUE(session_.sim()->radio().extControl());
  EXPECT_FALSE(session_.sim()->radio().transmitting());
  // The cursor is back at the bottom left, its shape as found at start.
  EXPECT_EQ(session_.machine().video.cursorRow, 25);
  EXPECT_EQ(session_.machine().video.cursorColumn, 1);
  EXPECT_FALSE(session_.machine().video.CursorHidden());
}

// RTS drops as the end begins, not a second later when the port closes
// after "KELDRA Program Terminated".
TEST_F(MainLoop, ZDropsTheTransmitterBeforeTheFarewell) {
  session_.Press(keys::kTab);
  session_.Run();
  session_.sim()->ClearTranscript();
  session_.Press(keys::kAltX);
  session_.Type("Z");
  session_.Run();
  ASSERT_TRUE(session_.exited());
  int64_t rtsOffUs = -1;
  for (const auto& entry : session_.sim()->transcript()) {
    if (entry.event.what == "RTS off" && rtsOffUs < 0) rtsOffUs = entry.atUs;
  }
  ASSERT_GE(rtsOffUs, 0);
  EXPECT_GE(session_.machine().clock().NowUs() - rtsOffUs, 1'000'000);
}

// The indicators of RTS (column 65) and DTR (column 73) on row 20.
std::string KeyLineIndicators(KeldraSession& session) {
  return session.Text(65, 20, 4) + "|" + session.Text(73, 20, 4);
}

TEST_F(MainLoop, ShellEscapeDropsTheLinesFirstAndTheIndicatorsFollow) {
  session_.Press(keys::kTab);
  session_.Press(keys::kShiftTab);
  session_.Run();
  ASSERT_TRUE(session_.sim()->radio().transmitting());
  EXPECT_EQ(KeyLineIndicators(session_),
            "\xE2\x86\x91RTS|\xE2\x86\x91"
            "DTR");
  EXPECT_EQ(session_.Text(1, 25, 16), "  << TX CMD >>  ");

  setenv("COMSPEC", "/bin/true", 1);
  session_.Press(keys::kAltX);
  session_.Type("X");
  session_.Run();
  unsetenv("COMSPEC");
  EXPECT_EQ(session_.shellRuns(), 1);

  // Back from the shell: the radio is still ours, with the lines down, and
  // the program knows it.
  EXPECT_FALSE(session_.sim()->radio().transmitting());
  EXPECT_TRUE(session_.sim()->radio().extControl());
  EXPECT_FALSE(session_.keldra().link.rtsHigh);
  EXPECT_FALSE(session_.keldra().link.dtrHigh);
  EXPECT_FALSE(session_.keldra().radio.transmitting);
  EXPECT_EQ(KeyLineIndicators(session_), "    |    ");
  EXPECT_EQ(session_.Text(1, 25, 16), "COMMAND >       ");
  // One Tab keys the transmitter again.
  session_.Press(keys::kTab);
  session_.Run();
  EXPECT_TRUE(session_.sim()->radio().transmitting());
  EXPECT_EQ(KeyLineIndicators(session_), "\xE2\x86\x91RTS|    ");
}

TEST_F(MainLoop, LinesDroppedWhileWaitingAreFollowedAtOnce) {
  session_.Press(keys::kTab);
  session_.Run();
  ASSERT_TRUE(session_.keldra().link.rtsHigh);
  // As after a stop and continue: the machine drops the lines in the UART.
  session_.machine().DropKeyLines();
  EXPECT_FALSE(session_.sim()->radio().transmitting());
  session_.Run();
  EXPECT_FALSE(session_.keldra().link.rtsHigh);
  EXPECT_EQ(KeyLineIndicators(session_), "    |    ");
  EXPECT_EQ(session_.Text(1, 25, 16), "COMMAND >       ");
  EXPECT_TRUE(session_.keldra().exchange.inControl);
}

TEST_F(MainLoop, TransmitMonitorReadsTheRadioWhileWaiting) {
  session_.keldra().activity.continuousTxMonitor = true;
  uint64_t before = session_.sim()->radio().framesReceived();
  session_.Run();
  EXPECT_FALSE(session_.gaveUp());
  EXPECT_FALSE(session_.exited());
  EXPECT_GT(session_.sim()->radio().framesReceived(), before);
  session_.Press(keys::kAltX);
  session_.Press(keys::kEsc);
  session_.Run();
  EXPECT_FALSE(session_.gaveUp());
  EXPECT_EQ(Message().substr(0, 16), "Operator ABORTED");
}

TEST_F(MainLoop, ZWithoutControlShowsTheNotInControlWindowFirst) {
  session_.keldra().exchange.inControl = false;  // as after a status read found the radio free
  session_.Press(keys::kAltX);
  session_.Type("z");
  session_.Run();
  ASSERT_TRUE(session_.exited());
  EXPECT_EQ(session_.exitCode(), 0);
  std::vector<std::string> rows = session_.Rows();
  EXPECT_NE(rows[6].find("Computer NOT in control of FT-980!"), std::string::npos);
  EXPECT_EQ(Message().substr(0, 25), "KELDRA Program Terminated");
}

TEST(StartUp, TheRadiosTabsGoOff) {
  KeldraSession session;
  ft980sim::Ft980& radio = session.sim()->radio();
  // Tabs switched on at the front panel (here: by a CAT client before us).
  radio.SetExtControl(true);
  for (uint8_t byte : {0x00, 0x00, 0x00, 0x25, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x0B}) radio.Receive(byte);
  radio.TakeOutput();
  radio.SetExtControl(false);
  ASSERT_TRUE(radio.tabsOn());
  session.TypeStartUpKeys();
  session.Run();
  EXPECT_TRUE(radio.extControl());
  EXPECT_FALSE(radio.tabsOn());
  EXPECT_FALSE(session.keldra().radio.tabsOn);
}

TEST(StartUp, NoRadioIsTheCommunicationFailure) {
  KeldraSession session({}, {.simulatorOnCom1 = false});
  session.TypeStartUpKeys();
  session.Run();
  ASSERT_TRUE(session.exited());
  EXPECT_EQ(session.exitCode(), 1);
  // Six lines centred in the 18-row window, moved down by three rows, the
  // port blinking.
  session.ExpectScreen("communication_failed");
  // The bell after "ERROR - ", then three more from the window.
  EXPECT_EQ(session.bells(), 4);
  EXPECT_EQ(session.Text(20, 25, 25), "KELDRA Program Terminated");
}

}  // namespace
}  // namespace keldra
