// Frequency entry and stepping against the simulated radio.
#include "keldra/radio/frequency.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::Trimmed;
using Frames = std::vector<std::string>;

// Each test starts on 1425000 with previousFreq set to the same and the transcript emptied, so
// Frames() shows only what the test itself causes.
class FrequencyTest : public ::testing::Test {
 protected:
  FrequencyTest() {
    rig.Captured();
    Tune("1425000");
    rig.k->frequency.RememberFrequency();
    rig.ClearTranscript();
  }
  // Goes straight through the exchange, past the checks of Frequency, and leaves previousFreq
  // alone. Tests that need a new place to return to call RememberFrequency themselves.
  void Tune(std::string_view freqText) {
    rig.k->exchange.SendAndRead(WithFrequency(CmdSetFrequency, BcdFromFreqText(freqText)));
  }
  std::string Operating() const { return FreqTextOf(rig.k->radio.operatingFreq()); }
  std::string MessageLine() const { return rig.MessageLine(); }
  Frequency& ops() { return rig.k->frequency; }
  FrequencyEntry& entry() { return rig.k->frequencyEntry; }
  MoveAmountPrompt& prompt() { return rig.k->moveAmountPrompt; }

  KeldraRig rig{kLinkRig};
};

TEST_F(FrequencyTest, TextsAndPositions) {
  EXPECT_EQ(ops().BcdToText(status::kOperatingFreq.position), "01425000");
  // Seven digits are padded on the left to 00705000 before they are packed in pairs; the eight
  // digits of the next case are packed as they stand.
  EXPECT_EQ(ops().TextToBcd("0705000"), (Bcd4Freq{0x00, 0x70, 0x50, 0x00}));
  EXPECT_EQ(ops().TextToBcd("02999999"), (Bcd4Freq{0x02, 0x99, 0x99, 0x99}));
}

TEST_F(FrequencyTest, SetCheckedReportsARefusedFrequency) {
  ops().SetFrequencyChecked(BcdFromFreqText("1410000"));
  EXPECT_EQ(Operating(), "1410000");
  EXPECT_EQ(MessageLine(), "");
  // Outside the amateur bands the HAM VFO keeps its frequency.
  ops().SetFrequencyChecked(BcdFromFreqText("1500000"));
  EXPECT_EQ(Operating(), "1410000");
  EXPECT_EQ(MessageLine(), "ERROR - Beyond FT980 Capability -");
}

TEST_F(FrequencyTest, StepsByASignedAmountAndRefusesBelowZero) {
  ops().StepFrequency(-100, true);
  EXPECT_EQ(Operating(), "1424900");
  // With send false the sum 1424900 + 250 is only returned, and the radio stays where the step
  // before left it.
  EXPECT_EQ(FreqTextOf(ops().StepFrequency(250, false)), "1425150");
  EXPECT_EQ(Operating(), "1424900") << "prepared only";

  // Below zero nothing is stepped: the radio goes back to where the key
  // found it.
  rig.k->frequency.previousFreq = BcdFromFreqText("1420000");
  rig.ClearTranscript();
  // 1424900 - 2000000 is below zero, so the one frame sent is the set back to previousFreq.
  ops().StepFrequency(-2000000, true);
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetFrequency"}));
  EXPECT_EQ(Operating(), "1420000");
  EXPECT_EQ(MessageLine(), "ERROR - 10 KHz is KELDRA Experimental Limit - Cmd Rejected");
}

// The floor and the warning judge the frequency the program asked for.
TEST_F(FrequencyTest, LimitsAfterAnEntry) {
  struct Case {
    const char* wanted;
    const char* message;
    const char* frequencyAfter;
  };
  // The wanted values are never sent, only judged. The first lies one unit below the floor and
  // sets the radio to previousFreq. The last equals kWarningLevel, which is not below it, so no
  // message is due.
  const Case cases[] = {
      {"0000999", "ERROR - 10 KHz is KELDRA Experimental Limit - Cmd Rejected", "1425000"},
      {"0010000", "ERROR - WARNING - CMD accepted but FT-980 Below 150 KHz!", "1425000"},
      {"0015000", "", "1425000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    // Without this the message of the case before would still stand when the last case expects an
    // empty line.
    rig.k->window.ClearMessageLine();
    ops().CheckFrequencyLimits(BcdFromFreqText(c.wanted));
    EXPECT_EQ(MessageLine(), c.message);
    EXPECT_EQ(Operating(), c.frequencyAfter);
  }
}

// Covers both outcomes of the tab check: a frequency equal to a limit is accepted with a notice,
// one beyond it sends the radio back to previousFreq. Each tab is set from the frequency the radio
// is tuned to at that moment, so the order of tuning and tab commands matters.
TEST_F(FrequencyTest, TabLimitsRefuseAndMark) {
  // Tabs from 14.100 to 14.300 MHz, switched on.
  Tune("1410000");
  rig.k->exchange.SendAndRead(CmdSetLowerTab);
  Tune("1430000");
  rig.k->exchange.SendAndRead(CmdSetUpperTab);
  rig.k->tabs.SetTabs(true);
  ASSERT_TRUE(rig.k->radio.tabsOn);
  ops().RememberFrequency();
  ops().CheckFrequencyLimits(rig.k->radio.operatingFreq());
  EXPECT_EQ(MessageLine(), "T A B  L I M I T") << "on the upper tab";

  Tune("1420000");
  // Makes 1420000, inside the tabs, the frequency the refusal below must return to.
  ops().RememberFrequency();
  rig.FrontPanel(CmdToggleTabs);  // the radio itself would refuse the move
  rig.k->exchange.SendAndRead(WithFrequency(CmdSetFrequency, BcdFromFreqText("1431000")));
  rig.k->window.ClearMessageLine();
  // 1431000 is above the upper tab of 1430000, so CheckTabs sets previousFreq again and then shows
  // its message.
  ops().AfterFrequencyChange();
  EXPECT_EQ(MessageLine(), "ERROR - Cmd refused: requested freq outside of tab limits");
  EXPECT_EQ(Operating(), "1420000");
}

// The seven digits fill the bytes as 1, 2, 2 and 2 digits, the leading zero being left out. In the
// third case 1 and 41 complete two bytes, the 7 only begins the third and is lost on Home, which
// leaves 14 1 5000.
TEST_F(FrequencyTest, KeyingInTakesEachByteWithItsSecondDigit) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    const char* expected;
  };
  using testing_keys::Char;
  using testing_keys::Extended;
  const Case cases[] = {
      {"all seven digits send at once",
       {Char('2'), Char('1'), Char('3'), Char('0'), Char('5'), Char('0'), Char('0')},
       "2130500"},
      {"Enter sends what was typed", {Char('0'), Char('7'), Char('0'), testing_keys::kEnter}, "0705000"},
      {"a lone first digit is dropped when the cursor leaves its byte",
       {Char('1'), Char('4'), Char('1'), Char('7'), Extended(platform::scan::kHome), testing_keys::kEnter},
       "1415000"},
      {"Left wraps to the last digit",
       {Extended(platform::scan::kLeft), Char('5'), testing_keys::kEnter},
       "1425005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Digits that are not typed come from the current frequency, so each case has to start from
    // the same one: 070 and Enter gives 0705000 only because 5000 is already there.
    Tune("1425000");
    for (const platform::Key& key : c.keys) rig.Press(key);
    // Drops the frame sent by Tune, so that exactly one set is left to expect from the entry.
    rig.ClearTranscript();
    entry().KeyInFrequency();
    EXPECT_EQ(rig.Frames(), (Frames{"CmdSetFrequency"}));
    EXPECT_EQ(Operating(), c.expected);
  }
}

TEST_F(FrequencyTest, KeyingInEscapesAndRefusesInMemory) {
  rig.Type("14");
  rig.Press(testing_keys::kEsc);
  // Esc still yields a frequency, the unchanged operating one, whereas the memory selection below
  // yields nullopt. Callers have to tell the two apart before they use the value.
  EXPECT_EQ(entry().KeyInFrequency(), rig.k->radio.operatingFreq());
  EXPECT_TRUE(rig.Frames().empty());
  EXPECT_EQ(MessageLine(), "Operator ABORTED");

  rig.k->exchange.SendAndRead(CmdSelectMem);
  rig.ClearTranscript();
  EXPECT_EQ(entry().KeyInFrequency(), std::nullopt);
  EXPECT_TRUE(rig.Frames().empty());
  EXPECT_EQ(MessageLine(), "ERROR - Not Available In Memory-Selected Mode");
}

// A keyed-in 9.999 kHz and 100 kHz: the simulated radio, like the FT-980,
// takes nothing below 150 kHz, so it keeps its frequency and says so; the
// floor and the warning are checked above against the frequency asked for.
TEST_F(FrequencyTest, KeyingInBelowTheRadiosRange) {
  for (const char* typed : {"0009999", "0010000"}) {
    SCOPED_TRACE(typed);
    rig.Type(typed);
    // Both typed values lie below kWarningLevel, yet the warning does not replace the capability
    // message. The entry therefore returns what the radio kept, not what was typed.
    ops().CheckFrequencyLimits(*entry().KeyInFrequency());
    EXPECT_EQ(Operating(), "1425000");
    EXPECT_EQ(MessageLine(), "ERROR - Beyond FT980 Capability -");
  }
}

TEST_F(FrequencyTest, MoveKeepsItsAmountAndStepsBySignedUnits) {
  // Enter keeps the shown 10.00 kHz.
  rig.Press(testing_keys::kEnter);
  // 10.00 kHz is 1000 units of 10 Hz, so 1425000 becomes 1426000.
  prompt().MoveOrScanStep(MoveKind::Up);
  EXPECT_EQ(Operating(), "1426000");
  EXPECT_EQ(Trimmed(rig.Text(1, 1, 80)), "   Move Up   10.00  Khz");
  // A new amount of 2.5 moves down by 250 units.
  rig.Type("2.5\r");
  prompt().MoveOrScanStep(MoveKind::Down);
  EXPECT_EQ(Operating(), "1425750");
  EXPECT_DOUBLE_EQ(ops().moveStepKhz, 2.5);
  EXPECT_EQ(ops().scanStep, 250);
  // 0 keeps the amount; Esc changes nothing.
  rig.Type("0\r");
  // The kept 2.5 kHz steps down once more, from 1425750 to 1425500.
  prompt().MoveOrScanStep(MoveKind::Down);
  EXPECT_EQ(Operating(), "1425500");
  EXPECT_DOUBLE_EQ(ops().moveStepKhz, 2.5);
  rig.ClearTranscript();
  rig.Press(testing_keys::kEsc);
  prompt().MoveOrScanStep(MoveKind::Up);
  EXPECT_TRUE(rig.Frames().empty());
  // Above 500 kHz the field asks again.
  rig.Type("600\r1\r");
  // 600 is turned down and 1 is taken as 100 units. ScanEvery steps upward, because
  // StepByMoveAmount negates only for Down.
  prompt().MoveOrScanStep(MoveKind::ScanEvery);
  EXPECT_EQ(Operating(), "1425600");
  EXPECT_EQ(Trimmed(rig.Text(1, 1, 12)), "Scan every");
}

// A new amount is typed over the one shown and stops short of "Khz".
TEST_F(FrequencyTest, TheMoveAmountIsTypedOverTheShownOne) {
  struct Case {
    MoveKind kind;
    const char* typed;
    const char* topLine;
  };
  const Case cases[] = {
      {MoveKind::Up, "2.55", "   Move Up     2.55 Khz"},
      {MoveKind::Down, "500.25", "   Move Dwn  500.25 Khz"},
      {MoveKind::ScanEvery, "7", "Scan every     7.    Khz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    rig.Type(c.typed);
    // The typed keys hold no Enter, so the prompt is still reading when the script runs out. That
    // ends the run with kScriptSpent and leaves the half-entered field on the screen to be
    // compared.
    EXPECT_EQ(rig.ExitCodeOf([&] { prompt().MoveOrScanStep(c.kind); }), testing_session::kScriptSpent);
    // Padded to all 24 columns, so that a digit left over from the earlier amount would fail the
    // comparison.
    EXPECT_EQ(rig.Text(1, 1, 24), std::string(c.topLine) + std::string(24 - strlen(c.topLine), ' '));
  }
}

}  // namespace
}  // namespace keldra
