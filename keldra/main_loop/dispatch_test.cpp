// Keys pressed in the main loop of a captured keldra: what each one writes
// and what it sends the radio.
#include "keldra/main_loop/dispatch.h"

#include <gtest/gtest.h>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_keys::Char;
using testing_keys::Extended;
using testing_session::KeldraSession;
using testing_session::Trimmed;
using Frames = std::vector<std::string>;
namespace scan = platform::scan;

// Drives a whole program session against a simulated radio, one key at a time, and compares what
// the operator would see with what the radio was sent. Keys are queued by Press or Type and
// nothing happens until Run works through them; after that the tests read the screen, the
// program's state and the simulated radio. State carries over from key to key within a test, so
// the order of presses and of table rows matters. Frequencies on the simulated radio count in 10
// Hz units: 1425000 is 14.250 MHz, the dial's place after start-up.
class KeysTest : public ::testing::Test {
 protected:
  // The start-up keys are queued before Run, which takes the program through capture to its main
  // loop. The frames sent on the way are dropped, so a test starts with an empty transcript.
  KeysTest() {
    session.TypeStartUpKeys();
    session.Run();
    session.sim()->ClearTranscript();
  }
  // Clears the transcript first, so Sent afterwards holds the frames of this one key. Tests that
  // call session.Press directly skip that and have to judge by the radio's state instead.
  void Press(platform::Key key) {
    session.sim()->ClearTranscript();
    session.Press(key);
    session.Run();
  }
  // Reduces the transcript to the names of its commands, in the order sent; the bytes that go with
  // a command are not compared.
  Frames Sent() { return testing_session::CommandNames(session.sim()->transcript()); }
  std::string Message() { return session.MessageLine(); }

  KeldraSession session;
};

// The rows run in one session, so an earlier key's effect is still there for the next. Backslash
// stands near the end because it moves the radio onto a memory channel, which the Alt-F3 row then
// relies on for its LSB text.
TEST_F(KeysTest, EachBoundKeyNoticesAndSends) {
  struct Case {
    const char* name;
    platform::Key key;
    const char* message;
    Frames frames;
  };
  // The 10 Hz, 100 Hz and 5 kHz steps have CAT commands of their own, while the 1 kHz page keys
  // send a complete frequency. Frames are compared in order: Shift-F8 must send the width before
  // the shift. An empty list means the key must send nothing.
  const Case cases[] = {
      {"Up", Extended(scan::kUp), "+ 100 hz", {"CmdStep100Up"}},
      {"Down", Extended(scan::kDown), "- 100 hz", {"CmdStep100Down"}},
      {"Left", Extended(scan::kLeft), "+ 10 hz", {"CmdStep10Up"}},
      {"Right", Extended(scan::kRight), "- 10 hz", {"CmdStep10Down"}},
      {"Ctrl-Left", Extended(scan::kCtrlLeft), "+ 5 Khz", {"CmdStep5kUp"}},
      {"Ctrl-Right", Extended(scan::kCtrlRight), "- 5 Khz", {"CmdStep5kDown"}},
      {"PgUp", Extended(scan::kPgUp), "+ 1 Khz", {"CmdSetFrequency"}},
      {"PgDn", Extended(scan::kPgDn), "- 1 Khz", {"CmdSetFrequency"}},
      {"Ctrl-End", Extended(scan::kCtrlEnd), "Offset Display on FT-980 On", {"CmdToggleOffsetDisplay"}},
      {"Shift-F2", Extended(scan::kShiftF2), "Frequency/Mode Set Saved", {"CmdReadStatus"}},
      {"Shift-F4", Extended(scan::kShiftF4), "I.F. Shift Dn Band by 100 Hz", {"CmdSetIfShift"}},
      {"Shift-F5", Extended(scan::kShiftF5), "I.F. Shift Up Band by 100 Hz", {"CmdSetIfShift"}},
      {"Shift-F6", Extended(scan::kShiftF6), "I.F. Width - Right Skirt To Left\xC2\xAB", {"CmdSetIfWidth"}},
      {"Shift-F7", Extended(scan::kShiftF7), "I.F. Width - Left Skirt To Right\xC2\xBB", {"CmdSetIfWidth"}},
      {"Shift-F8", Extended(scan::kShiftF8), "IF Filters centered...", {"CmdSetIfWidth", "CmdSetIfShift"}},
      {"Ctrl-E", Char(5), "Activate Auto VFO feature...", {}},
      {"backslash", Char('\\'), "VFO/MEM toggle...", {"CmdSelectMem"}},
      // On memory channel 1, 1.840 MHz LSB, since the key before.
      {"Alt-F3", Extended(scan::kAltF3), "KELDRA Configuration...      Filters Realigned to LSB lock", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.key);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(Sent(), c.frames);
    // Thirty characters from column 20 of the top row are where the hint for an invalid key
    // stands. Finding it there would mean the key had been taken for no command.
    EXPECT_EQ(session.Text(20, 1, 30).find("F1=HELP"), std::string::npos) << "no key hint";
  }
}

// Without control (a status read found the radio free) only Alt-X, the
// shifted and Alt function keys and the clarifier's switch-off act; every
// other key does nothing and says nothing.
TEST_F(KeysTest, WithoutControlTheOtherKeysDoNothing) {
  // The flag is cleared directly, without a status reply from the radio, so the rules around the
  // handlers are tested by themselves.
  session.keldra().exchange.inControl = false;
  for (platform::Key key : {Extended(scan::kUp), Extended(scan::kF3), Extended(scan::kPgUp), Char(5),
                            testing_keys::kTab, Char('\\'), Extended(scan::kF7)}) {
    SCOPED_TRACE(testing::Message() << int(key.ch) << "/" << int(key.scan));
    Press(key);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Message(), "");
    // The keys are ignored, which differs from being unknown: an unknown key would bring up the
    // hint on the top line.
    EXPECT_EQ(session.Row(1).find("F1=HELP"), std::string::npos) << "no key hint";
  }
  Press(Extended(scan::kShiftF4));
  EXPECT_EQ(Message(), "I.F. Shift Dn Band by 100 Hz");
  // Alt-X comes last because the Exit Options loop then waits for a key of its own, and the pop-up
  // is still open when the screen is read. Its box starts at row 8, so the title is looked for
  // there.
  Press(Extended(scan::kAltX));
  EXPECT_NE(session.Row(8).find("Exit Options"), std::string::npos);
}

TEST_F(KeysTest, AltF6TogglesTheActiveFilesPanel) {
  // The first press must find the panel on, or the two toggles below would be checked the wrong
  // way round.
  ASSERT_TRUE(session.keldra().activeFilesPanel.files.panelEnabled);
  Press(Extended(scan::kAltF6));
  EXPECT_FALSE(session.keldra().activeFilesPanel.files.panelEnabled);
  Press(Extended(scan::kAltF6));
  EXPECT_TRUE(session.keldra().activeFilesPanel.files.panelEnabled);
  // The panel must also be drawn again, not just flagged as on: its title takes 21 characters from
  // column 57 of row 8.
  EXPECT_EQ(session.Text(57, 8, 21), " ACTIVE FILES LOADED ") << session.Row(8);
}

TEST_F(KeysTest, StepKeysAreRefusedByALockedMemoryBeforeAnyFrame) {
  Press(Char('\\'));  // onto the memory, locked
  ASSERT_TRUE(session.keldra().radio.memorySelected && session.keldra().radio.memoryLocked);
  // Three kinds of key are covered: one that steps by a CAT command, one that sends a complete
  // frequency and one that opens a prompt. The lock must stop them all before the handler, so the
  // message is the same and no frame goes out.
  for (platform::Key key : {Extended(scan::kUp), Extended(scan::kPgDn), Char('+')}) {
    Press(key);
    EXPECT_EQ(Message(), "ERROR - M E M O R Y  L O C K E D! (<Del> unlocks)");
    EXPECT_TRUE(Sent().empty());
  }
  Press(Extended(scan::kDel));
  EXPECT_EQ(Message(), "Memory U N L O C K E D");
  // The same key that was refused above now sends its step, which shows that Del lifted the lock
  // and did not merely change the message.
  Press(Extended(scan::kUp));
  EXPECT_EQ(Sent(), (Frames{"CmdStep100Up"}));
}

// The keys refused on a memory channel do nothing more: after Ctrl-Home no
// tab check sends the radio anywhere (its memory lies outside the tabs).
TEST_F(KeysTest, KeysRefusedOnAMemoryDoNothingMore) {
  Press(Char(20));    // Ctrl-T: the tabs on, 14.000-14.350 MHz
  Press(Char('\\'));  // memory channel 1, 1.840 MHz
  // Both conditions are needed. With the tabs on from 14.000 MHz and the memory at 1.840 MHz, a
  // tab check that ran after the refusal would have a reason to move the radio, and its frame
  // would show up in Sent.
  ASSERT_TRUE(session.keldra().radio.tabsOn && session.keldra().radio.memorySelected);
  for (uint8_t scanCode : {scan::kCtrlHome, scan::kF2, scan::kF3, scan::kF4}) {
    SCOPED_TRACE(static_cast<int>(scanCode));
    Press(Extended(scanCode));
    EXPECT_EQ(Message(), "ERROR - Not Available In Memory-Selected Mode");
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(KeysTest, TheClarifierRefusesPageKeysAndMoves) {
  Press(Char(28));  // Ctrl-backslash: the quick clarifier toggle
  EXPECT_EQ(Message(), "RIT (Rx) quick toggle");
  ASSERT_TRUE(session.keldra().radio.ritOn);
  // A page key, the frequency entry and a Move all set the dial, so they are refused with the
  // clarifier on. The arrow key below is accepted because the radio applies its step to the
  // clarifier.
  for (platform::Key key : {Extended(scan::kPgUp), Extended(scan::kF2), Char('-')}) {
    Press(key);
    EXPECT_EQ(Message(), "ERROR - Not functional in RIT. Use arrow keys only");
    EXPECT_TRUE(Sent().empty());
  }
  // The radio steps the clarifier, not the dial.
  const uint32_t dial = session.sim()->radio().hamVfoFreq();
  Press(Extended(scan::kUp));
  // The offset counts in 10 Hz units, so one 100 Hz step gives 10 while the dial stays where it
  // was.
  EXPECT_EQ(session.sim()->radio().clarifierOffset10Hz(), 10);
  EXPECT_EQ(session.sim()->radio().hamVfoFreq(), dial);
}

// The offset stands on a fresh base: the VFO's frequency after the dial
// moved by 5-byte replies is read when the clarifier comes on.
TEST_F(KeysTest, TheRitReadoutShowsTheRadiosOffset) {
  // This first step comes before the clarifier is on and moves the dial by 100 Hz. Only the two
  // steps after Ctrl-backslash count towards the offset: 2 x 100 Hz is 20 units, shown as 200 Hz.
  // A readout based on the old dial frequency would be wrong by the first step.
  Press(Extended(scan::kUp));
  Press(Char(28));
  Press(Extended(scan::kUp));
  Press(Extended(scan::kUp));
  ASSERT_EQ(session.sim()->radio().clarifierOffset10Hz(), 20);
  EXPECT_EQ(session.Text(19, 22, 18), "RIT Rx> +  200 Hz ");
}

TEST_F(KeysTest, KeyingInAndMovingFromTheKeyboard) {
  session.Press(Extended(scan::kF2));
  // Seven digits in 10 Hz units complete the entry without Enter: 1410000 is 14.100.000 MHz.
  session.Type("1410000");
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1410000u);
  // Enter without an amount takes the prompt's default, here 10 kHz: 1410000 + 1000 = 1411000.
  session.Type("+");
  session.Press(testing_keys::kEnter);
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1411000u);
  // A typed amount is in kHz and may have a fraction: 2.5 kHz is 250 units, so 1411000 - 250 =
  // 1410750.
  session.Type("-2.5\r");
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1410750u);
}

// What the radio and the checks after a keyed frequency or a Move say
// stays on the message line. The simulated radio, like the FT-980, takes
// nothing below 150 kHz; with the tabs on, its own tabs were moved at the
// front panel, so only the program's limits refuse the Move.
TEST_F(KeysTest, AKeyedFrequencyOrAMoveLeavesItsWarning) {
  // The tabs field says whether the tabs must be on for the case, and freqAfter is where the radio
  // must stand at the end: 1425000, the starting point, where the change was refused or abandoned.
  struct Case {
    const char* name;
    bool tabs;
    std::vector<platform::Key> keys;
    const char* message;
    uint32_t freqAfter;
  };
  std::vector<platform::Key> keyIn100k{Extended(scan::kF2)}, keyIn9k{Extended(scan::kF2)},
      keyInUpperTab{Extended(scan::kF2)};
  // The keyed digits are 10 Hz units with leading zeros: 0010000 is 100 kHz and 0000999 is 9.99
  // kHz, both below the radio's 150 kHz limit.
  for (char c : std::string("0010000")) keyIn100k.push_back(Char(c));
  for (char c : std::string("0000999")) keyIn9k.push_back(Char(c));
  for (char c : std::string("1435000")) keyInUpperTab.push_back(Char(c));
  // Cases with the tabs on stand last, since the loop turns the tabs on once and does not turn
  // them off again. The last case moves up 150 kHz, from 1425000 to 1440000: above the program's
  // tab at 1435000 but below the radio's own at 1445000, so the refusal has to come from the
  // program.
  const Case cases[] = {
      {"100 kHz keyed in", false, keyIn100k, "ERROR - Beyond FT980 Capability -", 1425000},
      {"9.99 kHz keyed in", false, keyIn9k, "ERROR - Beyond FT980 Capability -", 1425000},
      {"entry abandoned",
       false,
       {Extended(scan::kF2), Char('1'), testing_keys::kEsc},
       "Operator ABORTED",
       1425000},
      {"keyed onto the upper tab", true, keyInUpperTab, "T A B  L I M I T", 1435000},
      {"moved past the upper tab",
       true,
       {Char('+'), Char('1'), Char('5'), Char('0'), testing_keys::kEnter},
       "ERROR - Cmd refused: requested freq outside of tab limits",
       1425000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tabs && !session.keldra().radio.tabsOn) {
      Press(Char(20));  // Ctrl-T: the tabs on from 14.000 to 14.350 MHz
      session.sim()->radio().SetTabLimits(1445000, 1400000);
    }
    ASSERT_EQ(session.keldra().radio.tabsOn, c.tabs);
    // Puts the radio back on 14.250 MHz, because the case before may have left it elsewhere, such
    // as on the upper tab.
    session.keldra().frequency.SetFrequencyChecked(BcdFromFreqText("1425000"));
    for (const platform::Key& key : c.keys) session.Press(key);
    session.Run();
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(session.sim()->radio().operatingFreq(), c.freqAfter);
  }
}

// Each box takes its choice from cursor keys and is ended in a different way: F3 with Enter, F6
// with its own key again, F5 with Esc. The F5 box must leave the memory selected although it ends
// with Esc, so closing it does not undo the choice.
TEST_F(KeysTest, OptionBoxesFromTheirKeys) {
  session.Press(Extended(scan::kF3));
  session.Press(Extended(scan::kHome));
  session.Press(testing_keys::kEnter);
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingMode(), ft980sim::Mode::Lsb);
  session.Press(Extended(scan::kF6));
  session.Press(Extended(scan::kEnd));
  session.Press(Extended(scan::kF6));
  session.Run();
  EXPECT_TRUE(session.sim()->radio().ritTx());
  EXPECT_FALSE(session.sim()->radio().ritRx());
  session.Press(Extended(scan::kF5));
  session.Press(Extended(scan::kRight));
  session.Press(testing_keys::kEsc);
  session.Run();
  EXPECT_EQ(session.sim()->radio().selection(), ft980sim::Selection::Mem);
}

// Shift-F2 stores 14.250 MHz and PgUp moves the dial to 14.251 MHz. Shift-F3 then swaps the two,
// so pressing it twice must come back to 1425100.
TEST_F(KeysTest, SetupKeysToggleAndListen) {
  Press(Extended(scan::kShiftF2));
  session.Press(Extended(scan::kPgUp));
  session.Press(Extended(scan::kShiftF3));
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1425000u);
  EXPECT_EQ(Message(), "Frequency/Mode Set Toggle");
  session.Press(Extended(scan::kShiftF3));
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1425100u);

  // F10 tunes to 10 MHz in AM wide and waits there. The next key, a space, ends the listening and
  // must restore the frequency that was set before it, not the saved setup.
  session.Press(Extended(scan::kF10));
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1000000u);
  EXPECT_EQ(session.sim()->radio().operatingMode(), ft980sim::Mode::Amw);
  session.Type(" ");
  session.Run();
  EXPECT_EQ(session.sim()->radio().operatingFreq(), 1425100u);
  EXPECT_EQ(Trimmed(session.Text(1, 1, 80)), "Setup restored...");
}

// The alternate time frequency's notice fits the message line whole.
TEST_F(KeysTest, ShiftF10ShowsTheAlternateTimeFrequency) {
  struct Case {
    const char* freqText;
    const char* message;
    uint32_t tuned;
  };
  // The frequency is padded to a fixed width, so 5.000.000 and 15.000.000 end in the same column
  // and the prompt after them does not shift.
  const Case cases[] = {
      {"0500000", "Alternate Time Freq   5.000.000 <Press any key to continue>", 500000},
      {"1500000", "Alternate Time Freq  15.000.000 <Press any key to continue>", 1500000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freqText);
    ASSERT_TRUE(session.keldra().setups.SetTimeFreq(c.freqText));
    Press(Extended(scan::kShiftF10));
    EXPECT_EQ(Message(), c.message);
    // Bit 7 of a text cell's attribute is the PC's blink bit; the message line is row 25.
    EXPECT_NE(session.Attr(20, 25) & 0x80, 0) << "the notice blinks";
    EXPECT_EQ(session.sim()->radio().operatingFreq(), c.tuned);
    // The key that ends the wait also returns the radio to 14.250 MHz, so the second case starts
    // from the same place as the first.
    Press(Char(' '));
    EXPECT_EQ(session.sim()->radio().operatingFreq(), 1425000u);
  }
}

TEST_F(KeysTest, TheMemoryDisplayComesAndGoes) {
  session.Press(Extended(scan::kF7));
  session.Run();
  EXPECT_EQ(session.Text(34, 2, 36), " FT-980  M E M O R Y  S T O R A G E ");
  EXPECT_NE(session.Row(4).find(" 1:  1.840.000 LSB HAM"), std::string::npos) << session.Row(4);
  // F7 works on two things, the picker and the display: pressed again it ends the picker and
  // leaves the display up, and the Esc after it takes the display away.
  session.Press(Extended(scan::kF7));
  session.Run();
  EXPECT_TRUE(session.keldra().activeDisplays.memoryShown) << "the picker ended; the display stays";
  session.Press(testing_keys::kEsc);
  session.Run();
  EXPECT_FALSE(session.keldra().activeDisplays.memoryShown);
  EXPECT_EQ(session.Row(2).find("M E M O R Y"), std::string::npos);
}

TEST_F(KeysTest, ColoursBackToTheirDefaultsOnYes) {
  // One colour is set away from its default so that both answers can be told apart: n must keep
  // the Y, and y must bring back the default w.
  session.keldra().palette.colours.box[1] = {'Y', 'b'};
  session.Press(testing_keys::kAltC);
  session.Run();
  EXPECT_EQ(Message(), "Reset all colors to original defaults?[Y/n]");
  EXPECT_EQ(session.Text(1, 1, 1), "\xE2\x95\x94") << "the colour page is up";
  session.Type("n");
  session.Run();
  EXPECT_EQ(Trimmed(session.Text(1, 25, 80)), "COMMAND >          Present colors left intact...");
  EXPECT_EQ(session.keldra().palette.colours.box[1].text, 'Y');
  // Small and large pop-ups are counted together, so the colour page must be closed whichever kind
  // it is. The check is repeated after the other answer.
  EXPECT_EQ(session.keldra().popups.OpenSmallPopups() + session.keldra().popups.OpenLargePopups(), 0);

  session.Press(testing_keys::kAltC);
  session.Type("y");
  session.Run();
  EXPECT_EQ(Message(), "Default colors loaded - <Press any key to continue>");
  EXPECT_EQ(session.keldra().palette.colours.box[1].text, 'w');
  session.Type(" ");
  session.Run();
  EXPECT_EQ(session.keldra().popups.OpenSmallPopups() + session.keldra().popups.OpenLargePopups(), 0);
}

// A menu entry in use stays on the top line until a key that leaves it
// behind drops it; then the key hint comes back to an invalid key.
TEST(KeptText, TheKeysThatLeaveTheEntryDropIt) {
  // The files must exist before the session is created and started, since the configuration's LOAD
  // line names the menu that start-up loads.
  testing_session::WorkingDirectory dir;
  dir.Write("NETS.MNU", "[1] the net\r\nFREQ=1421000 MODE=USB\r\n");
  dir.Write("KELDRA.CFG", "LOAD=NETS.MNU\r\n");
  KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;  // the key, and what ends its dialogue
  };
  // Keys that open a prompt or a box are followed by Esc, so that the program is back in its main
  // loop before the top line is checked. Dropping the text must not depend on the dialogue being
  // completed.
  const Case cases[] = {
      {"F4", {Extended(scan::kF4)}},
      {"+", {Char('+'), testing_keys::kEsc}},
      {"-", {Char('-'), testing_keys::kEsc}},
      {"F2", {Extended(scan::kF2), testing_keys::kEsc}},
      {"F5", {Extended(scan::kF5), testing_keys::kEsc}},
      {"F9", {Extended(scan::kF9), testing_keys::kEsc}},
      {"Shift-F1", {Extended(scan::kShiftF1), testing_keys::kEsc}},
      {"Shift-F3", {Extended(scan::kShiftF3)}},
      {"Shift-F9", {Extended(scan::kShiftF9), testing_keys::kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes menu entry 1 into use again, because the key of the case before dropped it.
    session.Type(" 1\r");
    session.Press(Extended(scan::kUp));  // a key that keeps it
    // The files panel drawn afresh (off and on) while the entry is in use.
    session.Press(Extended(scan::kAltF6));
    session.Press(Extended(scan::kAltF6));
    session.Run();
    ASSERT_EQ(Trimmed(session.Row(1)), "[1] the net");
    // The low four bits of the attribute are the text colour, and 0x0E is yellow. The background
    // is masked out, so the check does not depend on it.
    ASSERT_EQ(session.Attr(64, 10) & 0x0F, 0x0E) << "the menu's name in TXCOLOR while in use";
    for (const platform::Key& key : c.keys) session.Press(key);
    session.Run();
    EXPECT_FALSE(session.keldra().topLine.keptMessageSet);
    EXPECT_EQ(session.Row(1).find("the net"), std::string::npos) << session.Row(1);
    EXPECT_NE(session.Attr(64, 10) & 0x0F, 0x0E) << "the panel no longer marks the menu in use";
    session.Press(Char(3));  // Ctrl-C: no command
    session.Run();
    // The hint uses the same top line as the kept text, so its appearance shows that the line is
    // free again.
    EXPECT_EQ(session.Text(20, 1, 30), "F1=HELP              AltX=EXIT");
  }
}

TEST(Keys, ColoursAreRefusedOnMonochrome) {
  // A session of its own is needed, because the adapter is chosen when the session is created and
  // the fixture's session does not ask for monochrome.
  KeldraSession session({.colour = false});
  session.TypeStartUpKeys();
  session.Run();
  session.Press(testing_keys::kAltC);
  session.Run();
  EXPECT_EQ(session.MessageLine(), "ERROR - KELDRA Is Running In MONO!");
}

TEST_F(KeysTest, CtrlZRunsTheShell) {
  // The command processor is replaced by a program that ends at once with success, so the shell
  // returns without input. The variable is removed after the key, so later tests in the process do
  // not inherit it.
  setenv("COMSPEC", "/bin/true", 1);
  Press(Char(26));
  unsetenv("COMSPEC");
  EXPECT_EQ(session.shellRuns(), 1);
  EXPECT_FALSE(session.exited());
}

}  // namespace
}  // namespace keldra
