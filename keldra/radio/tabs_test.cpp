// The tab and band keys in a captured keldra on the simulated FT-980: what
// each writes, what it sends, and where it leaves the radio's frequency and
// tabs. The simulator starts on the HAM VFO at 14.250 MHz with its tabs at
// 14.350 and 14.000 MHz, switched off.
#include "keldra/radio/tabs.h"

#include <gtest/gtest.h>

#include "keldra/keldra.h"
#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_keys::Extended;
using testing_session::KeldraSession;
using Frames = std::vector<std::string>;
namespace scan = platform::scan;

constexpr platform::Key Ctrl(char letter) {
  return testing_keys::Char(static_cast<char>(letter - 'A' + 1));
}

const Frames kAutoTabSet = {"CmdSetFrequency", "CmdSetUpperTab", "CmdSetFrequency", "CmdSetLowerTab",
                            "CmdSetFrequency"};

class TabKeysTest : public ::testing::Test {
 protected:
  void Start() {
    session.TypeStartUpKeys();
    session.Run();
  }
  void Press(platform::Key key) {
    session.sim()->ClearTranscript();
    session.Press(key);
    session.Run();
  }
  void KeyIn(const char* freqText) {
    session.Press(Extended(scan::kF2));
    session.Type(freqText);
    session.Run();
  }
  Frames Sent() { return testing_session::CommandNames(session.sim()->transcript()); }
  std::string Message() { return session.MessageLine(); }
  ft980sim::Ft980& radio() { return session.sim()->radio(); }
  Keldra& k() { return session.keldra(); }
  // The pointer's character on the band scale's pointer row.
  uint8_t PointerAt(int column) { return session.Char(column, 19); }

  KeldraSession session;
};

TEST_F(TabKeysTest, CtrlTSwitchesTheRadiosTabs) {
  Start();
  Press(Ctrl('T'));
  EXPECT_EQ(Message(), "TABS ON [14.350.000-14.000.000]");
  EXPECT_EQ(Sent(), (Frames{"CmdToggleTabs"}));
  EXPECT_TRUE(radio().tabsOn());
  EXPECT_EQ(PointerAt(23), 127) << "the pointer of the tabs";
  EXPECT_EQ(k().tabs.upperLimit, 1435000);

  Press(Ctrl('T'));
  EXPECT_EQ(Message(), "Tabs Disabled");
  EXPECT_EQ(Sent(), (Frames{"CmdToggleTabs"}));
  EXPECT_FALSE(radio().tabsOn());
  EXPECT_EQ(PointerAt(23), 30);
}

TEST_F(TabKeysTest, ZeroTabsAreNotSwitchedOnUntilReset) {
  radio().SetTabLimits(1435000, 0);
  Start();
  Press(Ctrl('T'));
  EXPECT_EQ(Message(), "ERROR - TABS=ZERO UNALLOWED (enter <^w>)");
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(radio().tabsOn());

  // Ctrl-W, taking the offered yes, programs the band's tabs.
  session.Press(Ctrl('W'));
  session.Press(testing_keys::kEnter);
  session.Run();
  EXPECT_EQ(Message(), "All Band Tabs Reset...");
  EXPECT_EQ(radio().lowerTab(), 1400000u);
  Press(Ctrl('T'));
  EXPECT_TRUE(radio().tabsOn());
}

TEST_F(TabKeysTest, CtrlTIsRefusedOnAMemoryAndWithAutoTabs) {
  Start();
  Press(testing_keys::Char('\\'));  // onto the memory channel
  ASSERT_TRUE(k().radio.memorySelected);
  for (platform::Key key : {Ctrl('T'), Ctrl('K')}) {
    Press(key);
    EXPECT_EQ(Message(), "ERROR - Not Available In Memory-Selected Mode");
    EXPECT_TRUE(Sent().empty());
  }
  EXPECT_FALSE(k().tabs.autoTabs);
  Press(testing_keys::Char('\\'));  // back to the VFO

  Press(Ctrl('K'));
  EXPECT_TRUE(k().tabs.autoTabs);
  EXPECT_EQ(Sent(), (Frames{"CmdSetFrequency", "CmdSetUpperTab", "CmdSetFrequency", "CmdSetLowerTab",
                            "CmdSetFrequency", "CmdToggleTabs"}))
      << "the tabs programmed, and switched on by the next pass";
  EXPECT_EQ(session.Text(20, 25, 18), "Auto Tabs Engaged ");
  EXPECT_EQ(session.Text(42, 25, 31), "TABS ON [14.350.000-14.000.000]");
  EXPECT_TRUE(radio().tabsOn());
  EXPECT_EQ(radio().operatingFreq(), 1425000u);

  Press(Ctrl('T'));
  EXPECT_EQ(Message(), "ERROR - Auto Tabs engaged - (^k before ^t required)");
  EXPECT_TRUE(Sent().empty());

  Press(Ctrl('K'));
  EXPECT_EQ(Message(), "Auto Tabs Disengaged");
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(radio().tabsOn()) << "the radio's tabs stay as they are";
  Press(Ctrl('T'));
  EXPECT_EQ(Message(), "Tabs Disabled");
}

TEST_F(TabKeysTest, CtrlUAndCtrlLSetTheTabsHere) {
  Start();
  KeyIn("1410000");
  Press(Ctrl('L'));
  EXPECT_EQ(Message(), "Lower Tab (was: 14.000.000) Now Set: 14.100.000");
  EXPECT_EQ(Sent(), (Frames{"CmdSetLowerTab"}));
  KeyIn("1420000");
  Press(Ctrl('U'));
  EXPECT_EQ(Message(), "Upper Tab (was: 14.350.000) Now Set: 14.200.000");
  EXPECT_EQ(radio().upperTab(), 1420000u);
  EXPECT_EQ(radio().lowerTab(), 1410000u);
}

TEST_F(TabKeysTest, CtrlWAsksBeforeResettingEveryBandsTabs) {
  Start();
  Press(Ctrl('L'));  // the lower tab at 14.250 MHz
  for (platform::Key no : {testing_keys::Char('n'), testing_keys::kEsc}) {
    session.sim()->ClearTranscript();
    session.Press(Ctrl('W'));
    session.Run();
    EXPECT_EQ(Message(), "Reset all band tabs to default?[Y/n]");
    session.Press(no);
    session.Run();
    EXPECT_EQ(Message(), "Present band tabs left intact...");
    EXPECT_TRUE(Sent().empty());
  }
  // Tabs set by the configuration go back to the defaults too.
  k().bandPlan.SetBandTabs("20", 1430000, 1410000);
  Press(Ctrl('T'));
  session.sim()->ClearTranscript();
  session.Press(Ctrl('W'));
  session.Press(testing_keys::Char('y'));
  session.Run();
  EXPECT_EQ(Message(), "All Band Tabs Reset...");
  Frames expected = {"CmdToggleTabs"};
  expected.insert(expected.end(), kAutoTabSet.begin(), kAutoTabSet.end());
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(radio().upperTab(), 1435000u);
  EXPECT_EQ(radio().lowerTab(), 1400000u);
  EXPECT_FALSE(radio().tabsOn());
  EXPECT_EQ(radio().operatingFreq(), 1425000u);
}

TEST_F(TabKeysTest, CtrlJGoesToMidBand) {
  Start();
  Press(Ctrl('J'));
  EXPECT_EQ(Message(), "Freq set to 'Mid Band'");
  EXPECT_EQ(Sent(), (Frames{"CmdSetFrequency"}));
  EXPECT_EQ(radio().operatingFreq(), 1417500u);

  // With the tabs on they go off first, unless a locked memory is in use.
  KeyIn("1430000");
  Press(Ctrl('T'));
  Press(testing_keys::Char('\\'));
  ASSERT_TRUE(k().radio.tabsOn && k().radio.memoryLocked);
  Press(Ctrl('J'));
  EXPECT_EQ(Message(), "ERROR - M E M O R Y  L O C K E D! (<Del> unlocks)");
  EXPECT_TRUE(Sent().empty());
  Press(testing_keys::Char('\\'));
  Press(Ctrl('J'));
  EXPECT_EQ(Sent(), (Frames{"CmdToggleTabs", "CmdSetFrequency"}));
  EXPECT_EQ(radio().operatingFreq(), 1417500u);
  EXPECT_FALSE(radio().tabsOn());
}

TEST_F(TabKeysTest, BandChangeFollowsTheRadiosBandKeys) {
  Start();
  Press(Ctrl('T'));
  Press(Extended(scan::kCtrlPgUp));
  EXPECT_EQ(Message(), "Band Change Up");
  Frames expected = {"CmdToggleTabs", "CmdBandUp"};
  expected.insert(expected.end(), kAutoTabSet.begin(), kAutoTabSet.end());
  EXPECT_EQ(Sent(), expected);
  // The radio's next segment starts at 18.000 MHz, below the 17 m band.
  EXPECT_EQ(radio().operatingFreq(), 1800000u);
  EXPECT_EQ(radio().upperTab(), 1816800u);
  EXPECT_EQ(radio().lowerTab(), 1806800u);
  EXPECT_EQ(session.Text(37, 14, 6), " 17 M ");
  EXPECT_EQ(session.Text(62, 19, 3), "\xE2\x96\xB2\xC2\xBB\xC2\xBB") << "the pointer and the \"below\" mark";

  Press(Extended(scan::kCtrlPgDn));
  EXPECT_EQ(Message(), "Band Change Down");
  EXPECT_EQ(radio().operatingFreq(), 1400000u);
  EXPECT_EQ(session.Text(35, 14, 6), " 20 M ");
  Press(Extended(scan::kCtrlPgDn));
  EXPECT_EQ(radio().operatingFreq(), 1000000u);
  EXPECT_EQ(k().bandPlan.bandCode, 30);
}

TEST_F(TabKeysTest, HomeAndEndGoToTheBandEdgesOrTheTabs) {
  Start();
  Press(Extended(scan::kHome));
  EXPECT_EQ(Message(), "  -  Hi End of Band");
  EXPECT_EQ(radio().operatingFreq(), 1435000u);
  Press(Extended(scan::kEnd));
  EXPECT_EQ(Message(), "  -  Low End of Band");
  EXPECT_EQ(radio().operatingFreq(), 1400000u);
  EXPECT_EQ(Sent(), (Frames{"CmdSetFrequency"}));

  KeyIn("1410000");
  Press(Ctrl('L'));
  Press(Ctrl('T'));
  KeyIn("1420000");
  // On a tab, but the edge keys make no tab check ("T A B  L I M I T").
  Press(Extended(scan::kEnd));
  EXPECT_EQ(Message(), " - Lo tab limit");
  EXPECT_EQ(radio().operatingFreq(), 1410000u);
  Press(Extended(scan::kHome));
  EXPECT_EQ(Message(), " - Hi tab limit");
  EXPECT_EQ(radio().operatingFreq(), 1435000u);
  EXPECT_EQ(PointerAt(3), 127);
}

TEST_F(TabKeysTest, AStepOutsideTheTabLimitsGoesBack) {
  Start();
  Press(Ctrl('T'));
  Press(Extended(scan::kHome));
  // The radio's tabs go off at its front panel; keldra's picture still has
  // them on.
  testing_session::FrontPanelCommand(radio(), CmdToggleTabs);
  Press(Extended(scan::kUp));
  EXPECT_EQ(Message(), "ERROR - Cmd refused: requested freq outside of tab limits");
  EXPECT_EQ(Sent(), (Frames{"CmdStep100Up", "CmdSetFrequency"}));
  EXPECT_EQ(radio().operatingFreq(), 1435000u);
  Press(Extended(scan::kDown));
  EXPECT_EQ(radio().operatingFreq(), 1434990u);
  EXPECT_EQ(Message(), "- 100 hz");
}

TEST_F(TabKeysTest, AltAPrintsThePointerInPrintableCharacters) {
  Start();
  Press(Extended(scan::kAltA));
  EXPECT_EQ(Message(), "Screen Printable characters on screen...");
  EXPECT_EQ(PointerAt(23), 193);
  Press(Ctrl('T'));
  EXPECT_EQ(PointerAt(23), 207);
  Press(Extended(scan::kAltA));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(PointerAt(23), 127);
}

// Tabs and auto tabs from the configuration, read after the start values:
// the first drawing of the band scale programs the band's tabs, the first
// pass switches them on, and the band table keeps them.
TEST_F(TabKeysTest, ConfiguredTabsAndAutoTabsAtStartUp) {
  session.Run();  // at the title screen, before the configuration is read
  k().bandPlan.SetBandTabs("20", 1430000, 1410000);
  k().tabs.EngageAutoTabs();
  Start();
  EXPECT_EQ(radio().upperTab(), 1430000u);
  EXPECT_EQ(radio().lowerTab(), 1410000u);
  EXPECT_TRUE(radio().tabsOn());
  EXPECT_EQ(session.Text(42, 25, 31), "TABS ON [14.300.000-14.100.000]");
  EXPECT_EQ(radio().operatingFreq(), 1425000u);
  EXPECT_EQ(k().bandPlan.bandTabHigh(), 1430000u);
}

// --- AutoTabSet called directly -----------------------------------------------------

class AutoTabSetTest : public ::testing::Test {
 protected:
  AutoTabSetTest() { rig.Captured(); }
  void Tune(const char* freqText) {
    rig.k->exchange.SendAndRead(WithFrequency(CmdSetFrequency, BcdFromFreqText(freqText)));
    rig.k->bandPlan.DetermineBand();
  }
  testing_session::KeldraRig rig{testing_session::kLinkRig};
};

TEST_F(AutoTabSetTest, On40MetresTheTabsGoToTheBandEdgesAndTheRadioComesBack) {
  Tune("0705000");
  ASSERT_EQ(rig.k->bandPlan.bandCode, 40);
  rig.ClearTranscript();
  rig.k->tabs.AutoTabSet();
  testing_session::ExpectGoldenTranscript("auto_tab_set_40m", rig.sim->transcript());
  EXPECT_EQ(rig.sim->radio().upperTab(), 730000u);
  EXPECT_EQ(rig.sim->radio().lowerTab(), 700000u);
  EXPECT_EQ(rig.sim->radio().operatingFreq(), 705000u);
}

TEST_F(AutoTabSetTest, ATabTheRadioRefusesIsNotSetElsewhere) {
  Tune("1420000");
  rig.k->bandPlan.SetBandTabs("20", 1455000, 1405000);  // above the radio's segment
  rig.ClearTranscript();
  rig.k->tabs.AutoTabSet();
  EXPECT_EQ(rig.Frames(),
            (Frames{"CmdSetFrequency", "CmdSetFrequency", "CmdSetLowerTab", "CmdSetFrequency"}));
  EXPECT_EQ(rig.sim->radio().upperTab(), 1435000u);
  EXPECT_EQ(rig.sim->radio().lowerTab(), 1405000u);
  EXPECT_EQ(rig.sim->radio().operatingFreq(), 1420000u);

  // Nothing on a memory channel.
  rig.k->exchange.SendAndRead(CmdSelectMem);
  rig.ClearTranscript();
  rig.k->tabs.AutoTabSet();
  EXPECT_TRUE(rig.Frames().empty());
}

// A band chosen by name: the clarifier and the tabs off, the band's middle,
// its tabs, its scale.
TEST_F(AutoTabSetTest, GoToBandTunesTheBandsMiddle) {
  rig.k->exchange.SendAndRead(CmdToggleTabs);
  rig.k->exchange.SendAndRead(CmdToggleRitRx);
  rig.ClearTranscript();
  rig.k->bandPlan.GoToBand(40);
  Frames expected = {"CmdToggleRitRx", "CmdToggleTabs", "CmdSetFrequency"};
  expected.insert(expected.end(), kAutoTabSet.begin(), kAutoTabSet.end());
  EXPECT_EQ(rig.Frames(), expected);
  EXPECT_EQ(rig.sim->radio().operatingFreq(), 715000u);
  EXPECT_EQ(rig.sim->radio().upperTab(), 730000u);
  EXPECT_FALSE(rig.sim->radio().ritRx());
  EXPECT_EQ(rig.k->bandPlan.bandCode, 40);
  EXPECT_EQ(rig.Text(37, 14, 6), " 40 M ");
}

}  // namespace
}  // namespace keldra
