// TUNE and the watchdog-timed TUNE against the simulated FT-980.
#include "keldra/dialogues/tune.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using testing_session::Trimmed;
using Frames = std::vector<std::string>;

// Two toggles must end where they began. Each one is checked along its whole path: the UART
// output, the simulated radio, the program's own flags and the indicator on the screen.
TEST(KeyLines, TabTwiceLeavesRtsLowAndTheIndicatorBlank) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->tune.TuneToggle();
  EXPECT_TRUE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_TRUE(rig.sim->radio().transmitting());
  EXPECT_TRUE(rig.k->radio.transmitting);
  // Character 0x18 is the up arrow of the PC character set.
  EXPECT_EQ(rig.Text(65, 20, 4), "\x18RTS");
  rig.k->tune.TuneToggle();
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_FALSE(rig.sim->radio().transmitting());
  EXPECT_FALSE(rig.k->radio.transmitting);
  EXPECT_FALSE(rig.k->link.rtsHigh);
  EXPECT_EQ(rig.Text(65, 20, 4), "    ");
  // Off split, each toggle sends the operating frequency again.
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetFrequency", "CmdSetFrequency"}));
  // TuneToggle finishes by setting the last key to kNoKey, which is the 0 expected here.
  EXPECT_EQ(rig.k->keys.lastKey, 0);
}

// One second is the shortest run: lastSecond starts at -1, so the first pass already counts from 1
// to 0 and times out.
TEST(KeyLines, WatchdogOfOneSecondTimesOut) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->link.watchdogSeconds = 1;
  const ModeCode mode = rig.k->radio.operatingMode();
  const int64_t start = rig.machine.NowMs();
  // The -1 marks a call that returned by itself instead of ending the program.
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->tune.WatchdogTune(); }), -1);
  // The limit leaves room for the two-second pause on the time-out message.
  EXPECT_LT(rig.machine.NowMs() - start, 5000);
  EXPECT_EQ(Trimmed(rig.Text(20, 1, 61)), "WatchDog Timer T I M E  O U T - RTS Keyline low...");
  EXPECT_EQ(rig.host.bells, 1);
  // In order: FSK set, the frequency sent after RTS rose, the old mode set again, and the
  // frequency sent after RTS fell.
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetMode", "CmdSetFrequency", "CmdSetMode", "CmdSetFrequency"}));
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_FALSE(rig.sim->radio().transmitting());
  // The mode must be back both in the program's status and in the simulated radio.
  EXPECT_EQ(rig.k->radio.operatingMode(), mode);
  EXPECT_EQ(static_cast<uint8_t>(rig.sim->radio().operatingMode()), static_cast<uint8_t>(mode));
}

TEST(KeyLines, WatchdogKeyStopsTheCountdown) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  // The countdown itself has to read this key, or it would be left over as a command; the Spent
  // check below shows that it was taken.
  rig.Type("k");
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->tune.WatchdogTune(); }), -1);
  EXPECT_TRUE(rig.host.Spent());
  // Column 20 is where the time-out message would begin.
  EXPECT_EQ(rig.Text(20, 1, 8), "        ") << "no time-out";
  // The timer line is gone whole, for the prompt to be drawn again.
  EXPECT_EQ(rig.Text(1, 25, 80), std::string(80, ' '));
  EXPECT_FALSE(rig.sim->radio().transmitting());
}

// A stop and continue in the middle of the countdown: the machine dropped
// RTS, the radio no longer transmits, and the countdown ends with it; the
// mode comes back and RTS stays low.
TEST(KeyLines, WatchdogEndsWhenRtsWasDropped) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  const ModeCode mode = rig.k->radio.operatingMode();
  rig.Wait(3000);
  bool dropped = false;
  // The callback may run more than once, so the flag limits the drop to its first turn.
  rig.host.OnTestsTurn([&](platform::Machine& m) {
    if (dropped) return;
    dropped = true;
    m.DropKeyLines();
  });
  const int64_t start = rig.machine.NowMs();
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->tune.WatchdogTune(); }), -1);
  EXPECT_TRUE(dropped);
  EXPECT_LT(rig.machine.NowMs() - start, 5000) << "no counting on after the drop";
  EXPECT_EQ(rig.Text(20, 1, 8), "        ") << "no time-out";
  // The closing frequency frame is absent: RTS is already low when the mode comes back, so
  // WatchdogTune does not toggle it again.
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetMode", "CmdSetFrequency", "CmdSetMode"}));
  EXPECT_FALSE(rig.machine.UartOf(1)->Outputs().rts);
  EXPECT_FALSE(rig.k->link.rtsHigh);
  EXPECT_FALSE(rig.k->radio.transmitting);
  EXPECT_EQ(rig.Text(65, 20, 4), "    ");
  EXPECT_EQ(rig.k->radio.operatingMode(), mode);
}

// Split is checked before anything is sent, so the refusal must leave the radio untouched.
TEST(KeyLines, WatchdogRefusedInSplit) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->exchange.SendAndRead(CmdSelectRxM);
  // The selection of split sent frames of its own; clearing them makes the empty list below speak
  // for WatchdogTune alone.
  rig.ClearTranscript();
  rig.k->tune.WatchdogTune();
  EXPECT_TRUE(rig.Frames().empty());
  EXPECT_NE(rig.MessageLine().find("Not Available While In Split Operation"), std::string::npos);
}

// Between keys the count follows the clock: every screen shown during the
// countdown carries the count of its second, none the count of the second
// before (on a real clock the wait for the operator wakes only as the
// second turns).
TEST(KeyLines, TheWatchdogCountFollowsEverySecond) {
  testing_session::KeldraSession session;
  session.TypeStartUpKeys();
  session.Run();
  std::map<std::string, std::set<int>> secondsOfCount;
  bool counting = false;
  session.WatchScreen([&] {
    if (!counting) return;
    secondsOfCount[Trimmed(session.Text(71, 25, 2))].insert(session.machine().LocalTime().second);
  });
  session.Type("`");
  session.Run();
  counting = true;
  session.Wait(5000);
  session.Run();
  counting = false;
  EXPECT_EQ(Trimmed(session.Text(1, 25, 70)), "F T 9 8 0  T U N E      WatchDog RTS Keyline Timer:");
  EXPECT_GE(secondsOfCount.size(), 5u);
  for (const auto& [count, seconds] : secondsOfCount) {
    EXPECT_EQ(seconds.size(), 1u) << "the count " << count << " stood over " << seconds.size() << " seconds";
  }
  session.Type("k");
  session.Run();
}


// The clock's seconds between keys: every screen shown carries the second
// of the machine's clock, at the idle wait, in TUNE's countdown, while a
// band scan steps and in its pause.
TEST(ClockBetweenKeys, EveryScreenShowsTheSecondItIsShownIn) {
  const struct {
    const char* what;
    std::vector<platform::Key> keys;
  } cases[] = {
      {"idle", {}},
      {"TUNE", {testing_keys::Char('`')}},
      {"band scan", {testing_keys::Char(2), testing_keys::kEnter, testing_keys::kEnter}},
      {"scan pause", {testing_keys::Char(2), testing_keys::kEnter, testing_keys::kEnter, testing_keys::Char('x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_session::KeldraSession session;
    session.TypeStartUpKeys();
    session.Run();
    for (const platform::Key& key : c.keys) session.Press(key);
    session.Run();
    int screens = 0, stale = 0;
    session.WatchScreen([&] {
      const platform::DateTime now = session.machine().LocalTime();
      char expected[16];
      std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", now.hour, now.minute, now.second);
      ++screens;
      if (session.Row(22).find(expected) == std::string::npos) ++stale;
    });
    session.Wait(4000);
    session.Run();
    session.WatchScreen(nullptr);
    EXPECT_GT(screens, 4);
    EXPECT_EQ(stale, 0) << "of " << screens << " screens";
    session.Press(testing_keys::kEsc);
    session.Run();
  }
}
}  // namespace
}  // namespace keldra
