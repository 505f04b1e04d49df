// Typed command lines in a captured keldra on the simulated FT-980: what a
// line sends the radio and what the screen shows after it.
#include "keldra/main_loop/typed_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_keys::Char;
using testing_keys::Extended;
using testing_session::KeldraSession;
using Frames = std::vector<std::string>;
namespace ch = platform::ch;
namespace scan = platform::scan;

// A keldra past its start-up in a directory of its own: 14.250 00 MHz USB
// on the HAM VFO, the tabs off, under control.
class Captured {
 public:
  Captured() {
    session.TypeStartUpKeys();
    session.Run();
  }
  // The line typed, then Enter.
  void Enter(std::string_view line) {
    session.sim()->ClearTranscript();
    session.Type(line);
    session.Press(testing_keys::kEnter);
    session.Run();
  }
  void Press(platform::Key key) {
    session.sim()->ClearTranscript();
    session.Press(key);
    session.Run();
  }
  Frames Sent() { return testing_session::CommandNames(session.sim()->transcript()); }
  std::string Message() { return session.MessageLine(); }
  ft980sim::Ft980& radio() { return session.sim()->radio(); }
  Keldra& k() { return session.keldra(); }
  // The screen's bytes, the clock's box left out (typing takes time).
  std::vector<std::string> ScreenWithoutClock() {
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) {
      std::string bytes = session.screen().Bytes(1, row, 80);
      if (row >= 21 && row <= 23) bytes.replace(43, 18, 18, ' ');
      rows.push_back(bytes);
    }
    return rows;
  }

  testing_session::WorkingDirectory dir;
  KeldraSession session;
};

// What a key or a line left: the frames, the screen, whether it ended.
struct Left {
  Frames frames;
  std::vector<std::string> screen;
  bool exited;
  bool operator==(const Left&) const = default;
};
Left AfterwardsOf(const std::function<void(Captured&)>& act) {
  Captured k;
  act(k);
  return {k.Sent(), k.ScreenWithoutClock(), k.session.exited()};
}

// Each word that names a key does exactly what pressing the key does: the
// same frames, the same screen (a dialogue the key opens is open).
TEST(TypedCommands, AWordRunsTheRowOfItsKey) {
  struct Case {
    const char* line;
    platform::Key key;
  };
  const Case cases[] = {
      {"SHOW SLOTS", Char(ch::kCtrlF)},
      {"DISPLAY MARKERS", Char(ch::kCtrlF)},
      {"SHOW STATUS", Char(ch::kCtrlQ)},
      {"DIS COLORS", Extended(scan::kAltC)},
      {"FILE", Extended(scan::kShiftF1)},
      {"SCAN BAND", Char(ch::kCtrlB)},
      {"SCAN MEMORY", Char(ch::kCtrlN)},
      {"SCAN SLOTS", Char(ch::kCtrlV)},
      {"SCAN MENU", Char(ch::kEnter)},
      {"SCAN", Extended(scan::kF9)},
      {"ESCAPE", Extended(scan::kF9)},  // "SC" anywhere is a scan
      {"CONFIG", Extended(scan::kF5)},
      {"TABS", Char(ch::kCtrlT)},
      {"TABS ON", Char(ch::kCtrlT)},
      {"SET UPPER", Char(ch::kCtrlU)},
      {"SET LOWER", Char(ch::kCtrlL)},
      {"RESET TABS", Char(ch::kCtrlW)},
      {"AUTO", Char(ch::kCtrlK)},
      {"UP", Char('+')},
      {"UP 5", Char(kNotUnderstood)},  // less than 10 Hz, and no rule after takes it
      {"DN", Char('-')},
      {"DN 5", Char('-')},
      {"DOWN", Char('-')},
      {"FREQ", Extended(scan::kF2)},
      {"WWV", Extended(scan::kF10)},
      {"TIME", Extended(scan::kF10)},
      {"ALTERNATE", Extended(scan::kShiftF10)},
      {"FILTER", Extended(scan::kF8)},
      {"CAT", Extended(scan::kAltF3)},
      {"AFSK", Extended(scan::kAltF4)},
      {"STATUS", Char(ch::kCtrlQ)},
      {"TUNE", Char('~')},
      {"HELP", Extended(scan::kF1)},
      {"OFFSET", Extended(scan::kCtrlEnd)},
      {"RTS", Char(ch::kTab)},
      {"TX", Char(ch::kTab)},
      {"DTR", Extended(scan::kShiftTab)},
      {"QUIT", Extended(scan::kAltX)},
      {"EQUAL", Extended(scan::kCtrlHome)},
      {"HAM=GEN", Extended(scan::kCtrlHome)},
      {"MEM980", Extended(scan::kF7)},
      {"WRITE", Extended(scan::kIns)},
      {"PICK", Char(ch::kCtrlR)},
      {"MARK", Char(ch::kCtrlS)},
      {"SPEED", Char(ch::kCtrlA)},
      {"SAVE", Extended(scan::kShiftF2)},
      {"RESTORE", Extended(scan::kShiftF3)},
      {"CLEAR SLOTS", Char(ch::kCtrlD)},
      {"RIT", Extended(scan::kF6)},
      {"DIR", Char(ch::kCtrlX)},
      {"SWAP LOG", Char(ch::kCtrlY)},
      {"LOG", Char(ch::kCtrlP)},
      {"SWAP MENU", Extended(scan::kAltY)},
      {"MENU", Extended(scan::kAltP)},
      {"AGC", Extended(scan::kAltF5)},
      {"AGC ON", Extended(scan::kAltF5)},
      {"CALIBRATE", Extended(scan::kAltF7)},
      {"MODE", Extended(scan::kF3)},
      {"BAND UP", Extended(scan::kCtrlPgUp)},
      {"BAND DOWN", Extended(scan::kCtrlPgDn)},
      {"TOP", Extended(scan::kHome)},
      {"BOTTOM", Extended(scan::kEnd)},
      {"MID", Char(ch::kCtrlJ)},
      {"XYZZY", Char(kNotUnderstood)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Left typed = AfterwardsOf([&](Captured& k) { k.Enter(c.line); });
    const Left pressed = AfterwardsOf([&](Captured& k) { k.Press(c.key); });
    EXPECT_EQ(typed.frames, pressed.frames);
    EXPECT_EQ(typed.screen, pressed.screen);
    EXPECT_EQ(typed.exited, pressed.exited);
  }
}

// The lines that act themselves: what each sends and what the message line
// and the radio show after it. Lines in `before` set the scene.
TEST(TypedCommands, ALineActsAsItsRuleSays) {
  struct Case {
    const char* line;
    Frames frames;
    const char* message;
    std::function<void(Captured&)> check = nullptr;
    std::vector<const char*> before = {};
  };
  // The middle of the band, the upper tab there, the lower, and back.
  const Frames kToBand = {"CmdSetFrequency", "CmdSetFrequency", "CmdSetUpperTab",
                          "CmdSetFrequency", "CmdSetLowerTab",  "CmdSetFrequency"};
  auto freq = [](uint32_t units) {
    return [units](Captured& c) { EXPECT_EQ(c.radio().operatingFreq(), units); };
  };
  const Case cases[] = {
      // Frequencies: a unit is needed; without one the number is hertz.
      {"28.5M", {"CmdSetFrequency"}, "", freq(2850000)},
      {"1900k", {"CmdSetFrequency"}, "", freq(190000)},
      {"14.195M", {"CmdSetFrequency"}, "", freq(1419500)},
      {"14.195", {}, "ERROR - 10 KHz is KELDRA Experimental Limit - Cmd Rejected", freq(1425000)},
      {"123456789", {}, "ERROR - Beyond FT980 Capability -", freq(1425000)},
      {"14.1X", {}, "ERROR - Beyond FT980 Capability -", freq(1425000)},
      // Bands by name, tuned to their middle with their tabs set; "160
      // METERS" starts with a digit but names a band.
      {"160 METERS", kToBand, "", freq(190000)},
      {"ONE SIXTY", kToBand, "", freq(190000)},
      {"TWENTY", kToBand, "", freq(1417500)},
      {"TEN METERS", kToBand, "", freq(2875000)},
      {"10D METERS", kToBand, "", freq(2960000)},
      {"10D M", {}, "ERROR - Beyond FT980 Capability -"},  // a frequency first
      // Steps by a typed amount.
      {"UP 10K", {"CmdSetFrequency"}, "", freq(1426000)},
      {"DN 100", {"CmdSetFrequency"}, "", freq(1424990)},
      {"UP 1.5K", {"CmdSetFrequency"}, "", freq(1425150)},
      {"DOWN 0.29K", {"CmdSetFrequency"}, "", freq(1424971)},
      // A step past 8 digits is refused, not wrapped onto 14.300 MHz.
      {"UP 1000.05M", {}, "ERROR - Beyond FT980 Capability -", freq(1425000)},
      // The IF filters, in the words the operator uses.
      {"WIDTH 50",
       {"CmdSetIfWidth"},
       "I.F. Width - Left Skirt To Right\xC2\xBB",
       [](Captured& c) { EXPECT_EQ(c.radio().ifWidth(), 64); }},
      {"WIDTH -50%",
       {"CmdSetIfWidth"},
       "I.F. Width - Right Skirt To Left\xC2\xAB",
       [](Captured& c) { EXPECT_EQ(c.radio().ifWidth(), 190); }},
      {"SHIFT -300",
       {"CmdSetIfShift"},
       "Filter Shifted Up Band",
       [](Captured& c) { EXPECT_EQ(c.radio().ifShift(), 12); }},
      {"SHIFT 1500",
       {"CmdSetIfShift"},
       "Filter Shifted Dn Band",
       [](Captured& c) { EXPECT_EQ(c.radio().ifShift(), 30); }},
      {"CEN WIDTH", {"CmdSetIfWidth"}, "I.F. Filter Width Centered (reset)"},
      {"CEN SHIFT", {"CmdSetIfShift"}, "I.F. Filter Shift Centered (reset)"},
      {"CENTER", {"CmdSetIfWidth", "CmdSetIfShift"}, "IF Filters centered..."},
      // Only finite decimal numbers within the range, checked before they
      // become an integer.
      {"WIDTH 101", {}, "ERROR - Exceeds allowable limit -"},
      {"WIDTH NAN", {}, "ERROR - Exceeds allowable limit -"},
      {"WIDTH INF", {}, "ERROR - Exceeds allowable limit -"},
      {"WIDTH 0X10", {}, "ERROR - Exceeds allowable limit -"},
      {"WIDTH 1E999", {}, "ERROR - Exceeds allowable limit -"},
      {"WIDTH 1E3", {}, "ERROR - Exceeds allowable limit -"},
      {"WIDTH 1E", {}, "ERROR - Exceeds allowable limit -"},
      // A real number may carry an exponent.
      {"WIDTH 5E1",
       {"CmdSetIfWidth"},
       "I.F. Width - Left Skirt To Right\xC2\xBB",
       [](Captured& c) { EXPECT_EQ(c.radio().ifWidth(), 64); }},
      {"SHIFT -3E2",
       {"CmdSetIfShift"},
       "Filter Shifted Up Band",
       [](Captured& c) { EXPECT_EQ(c.radio().ifShift(), 12); }},
      {"1.42E4K", {"CmdSetFrequency"}, "", freq(1420000)},
      {"UP 1E4", {"CmdSetFrequency"}, "", freq(1426000)},
      {"14E+6", {"CmdSetFrequency"}, "", freq(1400000)},
      {"SHIFT 1501", {}, "ERROR - Exceeds allowable limit -"},
      // Modes by exact name, FSK shifts.
      {"LSB",
       {"CmdSetMode"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().operatingMode(), ft980sim::Mode::Lsb); }},
      {"CW",
       {"CmdSetMode"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().operatingMode(), ft980sim::Mode::Cww); }},
      {"FM",
       {"CmdSetMode"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().operatingMode(), ft980sim::Mode::Fm); }},
      {"FSK",
       {"CmdSetMode"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().operatingMode(), ft980sim::Mode::Fsk); }},
      {"FSK 425",
       {"CmdSetFskShift"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().fskShift(), ft980::kFsk425); }},
      {"USBX", {}, "ERROR - Invalid Command"},
      // Switches asked to be as they are.
      {"TABS ON", {}, "TABS already ON", nullptr, {"TABS ON"}},
      {"TABS OFF", {}, "TABS already OFF"},
      {"AUTO ON", {}, "AUTO TABS already ON", nullptr, {"AUTO ON"}},
      {"RX", {}, "Already in Receive..."},
      {"TX", {}, "Already Transmiting!!", nullptr, {"RTS"}},
      {"LOCK", {}, "MEM LOCK Already ON"},
      {"UNLOCK", {"CmdToggleMemoryLock"}, "Memory U N L O C K E D", nullptr, {"CHAN 2"}},
      {"AGC OFF", {}, ""},
      {"AFSK", {}, "Filters already in that configuration", nullptr, {"AFSK"}},
      {"CAT", {}, "Filters already in that configuration", nullptr, {"CAT"}},
      {"FT", {}, "Filters already in that configuration"},
      // FT leaves the program's model, its AFSK variant with it.
      {"FT",
       {},
       "Standard FT-980 Filter Configuration...",
       [](Captured& c) {
         EXPECT_FALSE(c.k().filterModel.keldraFilterModel);
         EXPECT_FALSE(c.k().filterModel.afskFilterModel);
       },
       {"AFSK"}},
      {"SHOW TABS", {}, "[Upper Tab=14.350.000]  [Lower Tab=14.000.000] ON", nullptr, {"TABS ON"}},
      // Status, memory and VFO, split, HAM and GEN.
      {"UPDATE", {"CmdReadStatus"}, "Total Status Update"},
      {"MEM",
       {"CmdSelectMem"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().selection(), ft980sim::Selection::Mem); }},
      {"VFO", {"CmdSelectVfo"}, "", nullptr, {"MEM"}},
      {"GEN", {"CmdSelectGen"}, "", [](Captured& c) { EXPECT_FALSE(c.radio().hamVfoSelected()); }},
      {"SPLIT",
       {"CmdSelectRxM", "CmdReadStatus"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().selection(), ft980sim::Selection::RxM); }},
      {"SELECT RXM",
       {"CmdSelectRxM", "CmdReadStatus"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().selection(), ft980sim::Selection::RxM); }},
      {"RXV",
       {"CmdSelectRxV", "CmdReadStatus"},
       "",
       [](Captured& c) { EXPECT_EQ(c.radio().selection(), ft980sim::Selection::RxV); }},
      // A channel by number, under memory control and locked; an unlocked
      // memory is locked once it is selected (in VFO operation the lock
      // would be refused).
      {"GO 16",
       {"CmdReadStatus", "CmdSelectChannel", "CmdSelectMem", "CmdReadStatus"},
       "In Memory Control: Locked on Channel 16"},
      {"CHAN 3",
       {"CmdReadStatus", "CmdSelectChannel", "CmdSelectMem", "CmdReadStatus", "CmdToggleMemoryLock"},
       "In Memory Control: Locked on Channel 3",
       [](Captured& c) {
         EXPECT_EQ(c.radio().selection(), ft980sim::Selection::Mem);
         EXPECT_EQ(c.radio().memoryChannel(), 2);
         EXPECT_TRUE(c.radio().memoryLocked());
       },
       {"CHAN 2", "UNLOCK", "VFO"}},
      {"CHAN 17", {"CmdReadStatus"}, "ERROR - Exceeds allowable limit -"},
      {"PUT 99", {"CmdReadStatus"}, "ERROR - Exceeds allowable limit -"},  // and nothing offered
      {"CHAN X", {"CmdReadStatus"}, "ERROR - Exceeds allowable limit -"},
      // On a memory channel the mode, split, VFO and band words are refused.
      {"USB", {}, "ERROR - Not Available In Memory-Selected Mode", nullptr, {"CHAN 2"}},
      {"TWENTY", {}, "ERROR - Not Available In Memory-Selected Mode", nullptr, {"CHAN 2"}},
      {"14.1M", {}, "ERROR - M E M O R Y  L O C K E D! (<Del> unlocks)", nullptr, {"CHAN 2"}},
      {"UP 10K", {}, "ERROR - M E M O R Y  L O C K E D! (<Del> unlocks)", nullptr, {"CHAN 2"}},
      {"LOCK", {}, "MEM LOCK Already ON", nullptr, {"CHAN 2"}},
      // The clarifier by words.
      {"RIT ON", {"CmdToggleRitRx", "CmdReadStatus"}, "", [](Captured& c) { EXPECT_TRUE(c.radio().ritRx()); }},
      {"RIT TX",
       {"CmdToggleRitRx", "CmdToggleRitTx", "CmdReadStatus"},
       "",
       [](Captured& c) { EXPECT_TRUE(c.radio().ritRx() && c.radio().ritTx()); }},
      {"UP 10K", {}, "ERROR - Not functional in RIT. Use arrow keys only", nullptr, {"RIT ON"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Captured k;
    for (const char* line : c.before) k.Enter(line);
    k.Enter(c.line);
    EXPECT_EQ(k.Sent(), c.frames);
    EXPECT_EQ(k.Message(), c.message);
    if (c.check) c.check(k);
  }
}

// Without control a word does what its key does: nothing where the key
// does nothing, the work where the key acts (the files, the IF filters,
// PUT, the tabs shown from what was read).
TEST(TypedCommands, WithoutControlAWordDoesWhatItsKeyDoes) {
  const struct {
    const char* line;
    bool sends;
    const char* message;
  } cases[] = {
      {"14.1M", false, ""},
      {"USB", false, ""},
      {"UPDATE", false, ""},
      {"UP 10K", false, ""},
      {"MEM", false, ""},
      {"TWENTY", false, ""},
      {"CHAN 2", false, ""},
      {"TABS ON", false, ""},
      {"DISPLAY MEMORY", false, ""},  // as F7
      {"SHOW FILTER", false, ""},     // as F8
      {"XYZZY", false, ""},
      {"WIDTH 10", true, "I.F. Width - Left Skirt To Right\xC2\xBB"},
      {"SHIFT 100", true, "Filter Shifted Dn Band"},
      {"CENTER", true, "IF Filters centered..."},
      {"SHOW TABS", false, "[Upper Tab=14.350.000]  [Lower Tab=14.000.000] OFF"},
      {"PUT 2", true, "Install FT980 Memory Channel 2 into VFO? [Y/n] [ESC=Abort]"},
      {"LOAD NOTES.LOG", false, "NOTES.LOG is now available..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Captured k;
    k.dir.Write("NOTES.LOG", "");
    k.k().exchange.inControl = false;
    k.Enter(c.line);
    EXPECT_EQ(!k.Sent().empty(), c.sends);
    EXPECT_EQ(k.Message(), c.message);
    EXPECT_FALSE(k.session.exited());
  }
  Captured k;
  k.k().exchange.inControl = false;
  k.Enter("CAT");
  EXPECT_EQ(k.Message(), "KELDRA Configuration...      Filters Realigned to USB lock");
}

// SHOW FILTER (and DISPLAY FILTER) shows the filter display and leaves it
// standing when it stands; only FIL... is F8's toggle.
TEST(TypedCommands, ShowFilterShowsTheDisplayEveryTime) {
  const struct {
    std::vector<const char*> lines;
    bool shown;
  } cases[] = {
      {{"SHOW FILTER"}, true},
      {{"SHOW FILTER", "SHOW FILTER"}, true},
      {{"SHOW FILTER", "DISPLAY FILTER"}, true},
      {{"SHOW FILTER", "FILTER"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.back() + std::string(" after ") + std::to_string(c.lines.size() - 1));
    Captured k;
    for (const char* line : c.lines) k.Enter(line);
    EXPECT_EQ(k.k().activeDisplays.ifShown, c.shown);
    EXPECT_EQ(k.k().activeDisplays.activeDisplayShown, c.shown);
    if (c.shown) {
      EXPECT_EQ(k.Message().find("Deactivate"), std::string::npos) << k.Message();
    }
  }
}

// RIT ON after a band's middle was tuned: the offset shown is the one the
// radio has (none), as after Ctrl-\, and so is the transmit frequency.
TEST(TypedCommands, RitOnShowsTheOffsetOfTheRadio) {
  for (bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "RIT ON" : "Ctrl-\\");
    Captured k;
    k.Enter("TWENTY");
    if (typed) {
      k.Enter("RIT ON");
    } else {
      k.Press(Char(ch::kCtrlBackslash));
    }
    EXPECT_EQ(k.Sent(), (Frames{"CmdToggleRitRx", "CmdReadStatus"}));
    EXPECT_NE(k.session.Row(22).find("RIT Rx>   0 "), std::string::npos) << k.session.Row(22);
    k.Press(testing_keys::kTab);
    EXPECT_NE(k.session.Row(25).find("14.175.000 RIT Tx Freq"), std::string::npos) << k.session.Row(25);
    k.Press(testing_keys::kTab);
  }
}

// BYE hands back only the control the program holds; EXIT leaves the radio
// captured. Both end the program as the operator's choice.
TEST(TypedCommands, ByeAndExitEndTheProgram) {
  {
    Captured k;
    k.Enter("BYE");
    EXPECT_TRUE(k.session.exited());
    EXPECT_EQ(k.session.exitCode(), 0);
    EXPECT_EQ(k.Sent(), (Frames{"CmdToggleExtControl"}));
    EXPECT_FALSE(k.radio().extControl());
  }
  {
    // Without control the toggle would capture a radio the program does
    // not hold.
    Captured k;
    k.k().exchange.inControl = false;
    k.radio().SetExtControl(false);  // released at the radio
    k.Enter("BYE");
    EXPECT_TRUE(k.session.exited());
    EXPECT_TRUE(k.Sent().empty());
    EXPECT_FALSE(k.radio().extControl());
  }
  {
    Captured k;
    k.Enter("RTS");  // the transmitter keyed
    // The transmitter is down by the time the farewell is on the screen.
    std::optional<bool> keyedDuringFarewell;
    k.session.host().OnEveryWait([&] {
      if (!keyedDuringFarewell && k.Message().find("Leaving KELDRA") != std::string::npos) {
        keyedDuringFarewell = k.radio().transmitting();
      }
    });
    k.Enter("EXIT");
    EXPECT_EQ(keyedDuringFarewell, false);
    // The picture left behind shows the transmitter dropped.
    EXPECT_EQ(k.session.Text(1, 25, 16), "COMMAND >       ");
    EXPECT_EQ(k.session.Text(65, 20, 4), "    ");
    EXPECT_TRUE(k.session.exited());
    EXPECT_EQ(k.session.exitCode(), 0);
    EXPECT_TRUE(k.Sent().empty());
    EXPECT_TRUE(k.radio().extControl());
    EXPECT_FALSE(k.radio().transmitting());
  }
}

// After the transmitter was keyed, the picture a way out leaves behind
// shows it dropped: no mark, no transmit prompt.
TEST(TypedCommands, TheWaysOutLeaveTheTransmitterShownDropped) {
  for (const char* line : {"EXIT", "BYE"}) {
    SCOPED_TRACE(line);
    Captured k;
    k.Enter("RTS");
    ASSERT_EQ(k.session.Text(1, 25, 16), "  << TX CMD >>  ");
    k.Enter(line);
    EXPECT_TRUE(k.session.exited());
    EXPECT_EQ(k.session.Text(1, 25, 16), "COMMAND >       ");
    EXPECT_EQ(k.session.Text(65, 20, 4), "    ");
  }
}

// QUIT offers the Exit Options; Esc there leaves "Operator ABORTED".
TEST(TypedCommands, QuitAbortedLeavesTheOperatorsAbort) {
  Captured k;
  k.Enter("QUIT");
  k.Press(testing_keys::kEsc);
  EXPECT_EQ(k.Message(), "Operator ABORTED");
  EXPECT_FALSE(k.session.exited());
}

// PUT remembers the setup, selects the channel and offers it into the VFO;
// refusing the offer brings the setup back, and only that offer.
TEST(TypedCommands, PutRefusedBringsTheSetupBack) {
  Captured k;
  k.Enter("PUT 3");
  EXPECT_NE(k.Message().find("Install FT980 Memory Channel 3 into VFO?"), std::string::npos) << k.Message();
  k.Press(testing_keys::kEsc);
  EXPECT_EQ(k.Message(), "Operator ABORTED");
  EXPECT_EQ(k.radio().selection(), ft980sim::Selection::Vfo);
  EXPECT_EQ(k.radio().operatingFreq(), 1425000u);

  // Taken, the offer ends what PUT remembered: a later refusal puts
  // nothing back, and the tuning since stays.
  k.Enter("PUT 3");
  k.Press(Char('Y'));
  k.Enter("UP 10K");
  const uint32_t tuned = k.radio().operatingFreq();
  k.Press(Extended(scan::kShiftF9));
  k.Press(testing_keys::kEsc);
  EXPECT_EQ(k.radio().operatingFreq(), tuned);
}

TEST(TypedCommands, LoadNamesTheFileToLoad) {
  Captured k;
  k.dir.WriteLines("fname.mnu", {"TITLE=Nets", "[1] Twenty", "FREQ=1420000 VFO=HAM MODE=USB", "[2] Forty",
                                 "FREQ=0710000 VFO=HAM MODE=LSB"});
  k.Enter("LOAD FNAME.MNU");
  EXPECT_EQ(k.k().menus.state.menuFile, "FNAME.MNU");
  EXPECT_TRUE(k.k().menus.state.menuActive);
}

// The line as the operator types it: echoed from column 20 of row 25 as
// typed, Backspace erasing, at most 255 characters, upper-cased for the
// rules; the clock stands still meanwhile.
TEST(TypedCommands, TheLineIsReadOnTheMessageLine) {
  Captured k;
  const std::string clock = k.session.Text(44, 22, 18);
  k.session.Type("twentz");
  k.session.Press(testing_keys::kBackspace);
  k.session.Type("y");
  k.session.Wait(5000);
  k.session.Run();
  EXPECT_EQ(k.session.Text(20, 25, 10), "twenty    ");
  EXPECT_EQ(k.session.Text(44, 22, 18), clock);
  k.session.Press(testing_keys::kEnter);
  k.session.Run();
  EXPECT_EQ(k.radio().operatingFreq(), 1417500u);

  // Esc is a character of the line; a step that holds one is not
  // understood.
  k.session.sim()->ClearTranscript();
  k.session.Type("UP 10K");
  k.session.Press(testing_keys::kEsc);
  k.session.Press(testing_keys::kEnter);
  k.session.Run();
  EXPECT_EQ(k.Message(), "ERROR - Invalid Command");
  EXPECT_TRUE(k.Sent().empty());

  // A long line shows its end; the 256th character is refused.
  k.session.Type(std::string(300, 'A'));
  k.session.Run();
  EXPECT_EQ(k.session.Text(20, 25, 61), std::string(60, 'A') + " ");
  const int bells = k.session.bells();
  k.session.Type("B");
  k.session.Run();
  EXPECT_EQ(k.session.bells(), bells + 1);
}

}  // namespace
}  // namespace keldra
