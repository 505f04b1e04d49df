// KELDRA.CFG read at start-up, in sessions on the simulated radio: the
// Initialization window with its marks, error screens and summary, the
// statements' effects and the rules of the reader, the bad COMM= screen,
// and the UTC clock from the machine's zone or ZULUSHIFT=.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/testing/keldra_session.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
using testing_session::SessionOptions;
using testing_session::Trimmed;
using testing_session::WorkingDirectory;

// Runs a whole session per file: ReadToSummary stops with the summary on the screen, where the
// window's rows can be checked, and PastSummary goes on to where the screen behind the window can
// be.
class ConfigurationFile : public ::testing::Test {
 protected:
  // Starts keldra with this KELDRA.CFG and reads it up to the summary,
  // taking each error screen's key on the way; the texts of the error
  // screens.
  std::vector<std::string> ReadToSummary(std::string_view text, SessionOptions options = {},
                                         std::string_view fileName = "KELDRA.CFG") {
    // The file must be in place before the session starts, since it is read once only.
    dir.Write(fileName, text);
    session = std::make_unique<KeldraSession>(options);
    session->Type(" ");
    session->Run();
    std::vector<std::string> errors;
    // A bad COMM= can end the program, hence the first check. The reader replaces the error
    // heading in row 6 with "Configuration complete", which ends the loop at the summary.
    while (!session->exited() && WindowRow(6).find("Config file error in line") != std::string::npos) {
      errors.push_back(WindowRow(7));
      session->Type(" ");
      session->Run();
    }
    return errors;
  }
  // On to the main loop.
  void PastSummary() {
    session->Type(" ");
    session->Run();
  }
  // A row of the Initialization window's inside (columns 14-66 of rows
  // 16-23), without its trailing blanks.
  std::string WindowRow(int row) const { return Trimmed(session->Text(14, 15 + row, 53)); }
  // Valid only while a session exists; a reference taken from it dies with session.reset().
  Keldra& k() { return session->keldra(); }

  // Declared before the session, so that it is destroyed after it and the session never outlives
  // its directory.
  WorkingDirectory dir;
  std::unique_ptr<KeldraSession> session;
};

TEST_F(ConfigurationFile, TheWindowWithItsMarksAndSummary) {
  // The value field of WATCHDOG= runs over the single blank into the next statement, so "4 A" is
  // refused and reported without its blank as 4A. AFSKMARK= is still found and judged by itself.
  EXPECT_EQ(ReadToSummary("* the shack\r\n"
                          "TIMEZONE=CST  ZULUSHIFT=6\r\n"
                          "\r\n"
                          "WATCHDOG=4 AFSKMARK=99\r\n"
                          "hamdial=b\r\n",
                          {}, "keldra.cfg"),  // the name in any case
            (std::vector<std::string>{"WATCHDOG=4A", "AFSKMARK=99"}));
  // The comment and the good lines have a dot each; the line with two bad
  // values two "e" marks and no dot. The empty line is not counted.
  EXPECT_EQ(WindowRow(1), "Reading Configuration File - ..ee.");
  EXPECT_EQ(WindowRow(6), "Configuration complete");
  EXPECT_EQ(WindowRow(7), "4 Lines read in from keldra.cfg file...");
  EXPECT_EQ(WindowRow(8), " 2 errors detected   <Press any key to continue>");
  session->ExpectScreen("initialization_window");
  EXPECT_EQ(k().config.errorsDetected, 2);
  PastSummary();
  EXPECT_TRUE(k().exchange.inControl);
  // The window is gone; the settings stayed.
  EXPECT_EQ(session->Row(15).find("Initialization"), std::string::npos);
  // The two blanks after CST belong to the label's field and are kept; a TIMEZONE= at the end of
  // its line gives a label without them.
  EXPECT_EQ(k().clock.localLabel, "CST  ");
  EXPECT_EQ(k().clock.utcOffsetHours, 6.0);
  // WATCHDOG=4 and AFSKMARK=99 were refused, so 21 and 2100 are the start values still standing.
  EXPECT_EQ(k().link.watchdogSeconds, 21);
  EXPECT_EQ(k().filterModel.state.afskMarkHz, 2100);
  EXPECT_EQ(k().palette.colours.hamDial, 'b');
}

TEST_F(ConfigurationFile, AnErrorScreenNamesTheLineAndWaits) {
  // This test runs the session by hand, because ReadToSummary would answer the error screens
  // before they could be looked at.
  dir.Write("KELDRA.CFG", "* one\r\nMONO=YES\r\n\r\nBOX4=Y B\r\n");
  session = std::make_unique<KeldraSession>();
  session->Type(" ");
  session->Run();
  // Monochrome: the box statement is passed over. Not so on a colour
  // screen.
  EXPECT_EQ(WindowRow(6), "Configuration complete");
  // The first session ends before the file is replaced and the second one is started.
  session.reset();
  dir.Write("KELDRA.CFG", "* one\r\nPORTTIME=6 KEYNUM=YES\r\n\r\nBOX4=Y B\r\n");
  session = std::make_unique<KeldraSession>();
  session->Type(" ");
  session->Run();
  EXPECT_EQ(WindowRow(1), "Reading Configuration File - .e");
  // The line number is set in three columns, hence three blanks before the 2.
  EXPECT_EQ(WindowRow(6), "Config file error in line   2");
  EXPECT_EQ(WindowRow(7), "PORTTIME=6K");
  EXPECT_EQ(WindowRow(8), " <Press any key to continue>");
  session->ExpectScreen("initialization_error");
  EXPECT_GE(session->bells(), 1);
  session->Type(" ");
  session->Run();
  // The second "e" follows the first directly: the cursor went back behind it, and a line with an
  // error gets no dot.
  EXPECT_EQ(WindowRow(1), "Reading Configuration File - .ee");
  // BOX4= stands on the fourth line of the file, but the empty line before it is not counted.
  EXPECT_EQ(WindowRow(6), "Config file error in line   3");
  EXPECT_EQ(WindowRow(7), "\"BOX4=Y B\"");
}

TEST_F(ConfigurationFile, NoFileLeavesTheDefaults) {
  session = std::make_unique<KeldraSession>();
  session->Type(" ");
  session->Run();
  EXPECT_EQ(WindowRow(1), "Reading Configuration File -");
  EXPECT_EQ(WindowRow(3), "             No KELDRA.CFG File Present");
  // "Configuration complete" is written only when the file could be opened.
  EXPECT_EQ(WindowRow(6), "");
  EXPECT_EQ(WindowRow(7), "0 Lines read in from keldra.cfg file...");
  EXPECT_EQ(WindowRow(8), " 0 errors detected   <Press any key to continue>");
  PastSummary();
  EXPECT_TRUE(k().exchange.inControl);
  // With no COMM= read and no port chosen earlier, the reader falls back to port 1.
  EXPECT_EQ(k().link.commPort, 1);
}

// The rules of the reader and the statements' effects, one file a case.
TEST_F(ConfigurationFile, StatementsAndTheirRules) {
  // The error texts must match in number and order; check then looks at the settings with the
  // summary still on the screen.
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> errors;
    std::function<void(Keldra&)> check;
  };
  const Case cases[] = {
      {"a field is fixed: PORTTIME=6 then MONO=YES",
       "PORTTIME=6 MONO=YES\r\n",
       {"PORTTIME=6M"},
       [](Keldra& k) {
         // The field "6 M" is refused, so this 6 is the start value and not the number in the
         // file.
         EXPECT_EQ(k.exchange.portTimeTicks(), 6);
         EXPECT_FALSE(k.palette.IsColour()) << "MONO=YES itself is read";
       }},
      {"a padded field",
       "PORTTIME=12 PORTTIME=61\r\n",
       {},
       [](Keldra& k) { EXPECT_EQ(k.exchange.portTimeTicks(), 12) << "the first PORTTIME= of a line only"; }},
      {"out of range",
       "PORTTIME=61\r\n",
       {"PORTTIME=61"},
       [](Keldra& k) { EXPECT_EQ(k.exchange.portTimeTicks(), 6); }},
      {"comments only",
       "* one\r\n\r\n*two\r\n* BELL=NO\r\n",
       {},
       [](Keldra& k) {
         // Comment lines count as lines read and the empty one does not. The BELL=NO inside a
         // comment has no effect, so the bell character stays 7.
         EXPECT_EQ(k.config.linesRead, 3);
         EXPECT_EQ(k.messages.bellCharacter, 7);
       }},
      {"keys are case-blind, colour letters are not",
       "hamdial=b\r\nGENDIAL=G HICOLOR=x\r\n",
       {"HICOLOR=X"},
       [](Keldra& k) {
         // The small b is stored as written although its key was matched in small letters. The
         // refused x is reported in capitals, and hiColor keeps its start value.
         EXPECT_EQ(k.palette.colours.hamDial, 'b');
         EXPECT_EQ(k.palette.colours.genDial, 'G');
         EXPECT_EQ(k.palette.colours.hiColor, 'R');
       }},
      {"LF line ends",
       "KEYNUM=YES\nBELL=NO\nBLINK=NO",
       {},
       [](Keldra& k) {
         // Line ends without a carriage return work too, even with none after the last line.
         // BELL=NO clears both the bell character and soundOn.
         EXPECT_EQ(k.config.linesRead, 3);
         EXPECT_TRUE(k.menus.keyNum);
         EXPECT_EQ(k.messages.bellCharacter, 0);
         EXPECT_FALSE(k.sound.soundOn);
         EXPECT_TRUE(k.palette.blinkDisabled);
       }},
      {"a line past 255 characters",
       "KEYNUM=YES" + std::string(290, ' ') + "BELL=NO\r\n",
       {},
       [](Keldra& k) {
         // Ten characters and 290 blanks put BELL=NO at character 301, beyond the 255 that are
         // read.
         EXPECT_TRUE(k.menus.keyNum);
         EXPECT_EQ(k.messages.bellCharacter, 7) << "BELL=NO stands after character 255";
       }},
      {"table order, not line order",
       "KEYNUM=NO KEYNUM=YES TIMESTAMP=NO ZSTAMP=YES BELL=YES BELL=NO\r\n",
       {},
       [](Keldra& k) {
         // Statements are applied in the order of their table, wherever they stand in the line, so
         // KEYNUM=NO overrides the KEYNUM=YES written after it.
         EXPECT_FALSE(k.menus.keyNum) << "the NO form wins";
         EXPECT_FALSE(k.logFiles.state.timeStamp);
         EXPECT_TRUE(k.logFiles.state.zuluStamp);
         EXPECT_EQ(k.messages.bellCharacter, 7) << "BELL=YES comes after BELL=NO";
       }},
      {"ZULUSHIFT and TIMEZONE",
       "TIMEZONE=EST\r\nZULUSHIFT=-6\r\n",
       {},
       [](Keldra& k) {
         // The shift may be negative, and the two statements work the same from separate lines.
         EXPECT_EQ(k.clock.utcOffsetHours, -6.0);
         EXPECT_EQ(k.clock.localLabel, "EST");
       }},
      {"ZULUSHIFT out of range",
       "ZULUSHIFT=25\r\n",
       {"ZULUSHIFT=25"},
       [](Keldra& k) { EXPECT_EQ(k.clock.utcOffsetHours, 0.0); }},
      {"screen modes",
       "SCREENMODE=4\r\nSCREENMODE=300\r\nSCREENMODE=256\r\n",
       {"SCREENMODE", "SCREENMODE"},
       [](Keldra& k) { EXPECT_EQ(k.machine.video.mode, 256); }},
      {"box colours",
       "BOX4=Y b BOX5=c w\r\nBOX3=W c BOXx=W c\r\n",
       {},
       [](Keldra& k) {
         // Text and background keep their case, and two boxes can share a line. BOXx= has no box
         // number and is passed over without an error.
         EXPECT_EQ(k.palette.colours.box[4].text, 'Y');
         EXPECT_EQ(k.palette.colours.box[4].background, 'b');
         EXPECT_EQ(k.palette.colours.box[5].text, 'c');
         EXPECT_EQ(k.palette.colours.box[3].background, 'c');
       }},
      {"a capital background blinks: refused",
       "BOX4=Y B\r\n",
       {"\"BOX4=Y B\""},
       [](Keldra& k) { EXPECT_EQ(k.palette.colours.box[4].background, 'b'); }},
      {"monochrome first, so the box is passed over",
       "MONO=YES BOX3=W c\r\n",
       {},
       [](Keldra& k) { EXPECT_EQ(k.palette.colours.box[3].background, 'c'); }},
      {"tabs of a band",
       "SETTAB20=1435000,1400000\r\nSETTAB 40=0730000-0700000\r\nSETTAB15=2145000x21000\r\n",
       {"SETTAB15=2145000X21000"},
       [](Keldra& k) {
         // The tabs are in tens of hertz, upper first: 1435000 is 14.35 MHz. A comma is accepted
         // between them.
         const BandTabs& twenty = k.bandPlan.TabsOfBand(*BandIndexOfName("20"));
         EXPECT_EQ(twenty.upperTab, 1435000u);
         EXPECT_EQ(twenty.lowerTab, 1400000u);
         EXPECT_EQ(k.bandPlan.TabsOfBand(*BandIndexOfName("40")).lowerTab, 700000u)
             << "no band named \" 40\"";
         // The refused statement leaves band 15 at its lower band edge, 21 MHz.
         EXPECT_EQ(k.bandPlan.TabsOfBand(*BandIndexOfName("15")).lowerTab, 2100000u);
       }},
      {"watchdog",
       "WATCHDOG=300\r\nWATCHDOG=4\r\n",
       {"WATCHDOG=4"},
       [](Keldra& k) { EXPECT_EQ(k.link.watchdogSeconds, 300); }},
      {"BFO, AFSK mark and the filter model",
       "BFO=600 AFSKMARK=1275 KELDRA=YES\r\nBFO=800\r\n",
       {"BFO=800"},
       [](Keldra& k) {
         // BFO= sets two values, the offset in hertz and the retune step in tens of hertz: 600
         // gives 60. The refused 800 on the next line changes neither.
         EXPECT_EQ(k.filterModel.state.bfoOffsetHz, 600);
         EXPECT_EQ(k.filterModel.state.retuneStep, 60);
         EXPECT_EQ(k.filterModel.state.afskMarkHz, 1275);
         EXPECT_TRUE(k.filterModel.keldraFilterModel);
       }},
      {"time frequency",
       "TIMEFREQ=0733500\r\nTIMEFREQ=07335\r\n",
       {"TimeFreq=07335"},
       [](Keldra& k) {
         // Seven digits in tens of hertz, 7.335 MHz. The text gains a zero at its end to become
         // hertz, while the BCD form gains one in front to fill four bytes. The five-digit value
         // is refused and the earlier one stands.
         EXPECT_EQ(k.setups.timeFreqText, "07335000");
         EXPECT_EQ(k.setups.timeFreqBcd, (Bcd4Freq{0x00, 0x73, 0x35, 0x00}));
       }},
      {"flags",
       "CHECKTX=ON AUTOMEM=YES AUTOVFO=YES AGC=YES PRINTKNOB=YES SHOWFILES=NO\r\n",
       {},
       [](Keldra& k) {
         // One line may carry statements for several objects; each is found by its key and none
         // hides another.
         EXPECT_TRUE(k.activity.continuousTxMonitor);
         EXPECT_TRUE(k.memories.autoMemory);
         EXPECT_TRUE(k.memories.autoVfo);
         EXPECT_TRUE(k.link.agcMonitored);
         EXPECT_TRUE(k.bandScale.printable);
         EXPECT_FALSE(k.activeFilesPanel.files.panelEnabled);
       }},
      {"big digits",
       "BIGFREQNUM=YES\r\n",
       {},
       [](Keldra& k) { EXPECT_TRUE(k.frequencyDisplay.layout().bigDigits()); }},
      {"a log file, and names with a path",
       "LOGFILE=field.log\r\nLOGFILE=../X.LOG\r\nLOGFILE=sub/x.log KEYNUM=YES\r\n",
       {"LOGFILE=../X.LOG", "LOGFILE=SUB/X.LOG KE"},
       [](Keldra& k) {
         // The name is stored in capitals, and one with a path is refused. Its field is twelve
         // characters, so the report for "sub/x.log" takes in the blank and the KE of KEYNUM=YES,
         // which is still applied.
         EXPECT_EQ(k.logFiles.state.logFile, "FIELD.LOG");
         EXPECT_TRUE(k.menus.keyNum);
       }},
      {"a menu named",
       "LOAD=NETS.MNU\r\n",
       {},
       [](Keldra& k) {
         // LOAD= makes the menu active during the reading, and both the menu state and the files
         // panel take its name.
         EXPECT_TRUE(k.menus.state.menuActive);
         EXPECT_EQ(k.menus.state.lastMenu, "NETS.MNU");
         EXPECT_EQ(k.activeFilesPanel.files.menu.name, "NETS.MNU");
       }},
      {"a menu that is not there",
       "load=nofile.mnu\r\n",
       {"LOAD=NOFILE.MNU"},
       [](Keldra& k) { EXPECT_FALSE(k.menus.state.menuActive); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the old session would still be alive while the next is built, as make_unique
    // finishes before the pointer lets go of the old one.
    session.reset();
    // The cases share one directory. This menu file is there for the LOAD= case and does nothing
    // in the others.
    dir.Write("NETS.MNU", "[1] one\r\nFREQ=1425000\r\n[2] two\r\nFREQ=1420000\r\n");
    EXPECT_EQ(ReadToSummary(c.file), c.errors);
    // Each counted error must have had a screen of its own, so the counter equals the number of
    // texts collected.
    EXPECT_EQ(k().config.errorsDetected, c.errors.size());
    c.check(k());
  }
}

// A numeric value may stand alone, be padded to its field with blanks (so
// that a statement can follow it on the line) or follow leading blanks.
TEST_F(ConfigurationFile, NumbersPaddedInTheirFields) {
  struct Case {
    const char* key;
    const char* value;
    std::function<void(Keldra&)> check;
  } const cases[] = {
      {"ZULUSHIFT=", "6", [](Keldra& k) { EXPECT_EQ(k.clock.utcOffsetHours, 6.0); }},
      {"PORTTIME=", "9", [](Keldra& k) { EXPECT_EQ(k.exchange.portTimeTicks(), 9); }},
      {"SCREENMODE=", "7", [](Keldra& k) { EXPECT_EQ(k.machine.video.mode, 7); }},
      {"WATCHDOG=", "30", [](Keldra& k) { EXPECT_EQ(k.link.watchdogSeconds, 30); }},
      {"AFSKMARK=", "275", [](Keldra& k) { EXPECT_EQ(k.filterModel.state.afskMarkHz, 275); }},
  };
  for (const Case& c : cases) {
    const std::string key = c.key, value = c.value;
    // Four forms of each: "PORTTIME=9", "PORTTIME=9    AUTOVFO=YES", "PORTTIME= 9" and "PORTTIME=
    // 9  AUTOVFO=YES". The blanks after the number fill its field; a single one would let the next
    // statement's first letter into it.
    for (const std::string& line : {key + value, key + value + "    AUTOVFO=YES", key + " " + value,
                                    key + " " + value + "  AUTOVFO=YES"}) {
      SCOPED_TRACE(line);
      session.reset();
      EXPECT_EQ(ReadToSummary(line + "\r\n"), std::vector<std::string>{});
      EXPECT_EQ(k().config.errorsDetected, 0);
      c.check(k());
      // AUTOVFO=YES must take effect in the two forms that contain it, and autoVfo must be off in
      // the other two.
      EXPECT_EQ(k().memories.autoVfo, line.find("AUTOVFO") != std::string::npos);
    }
  }
}

// The slot statements: every SLOT= in order, CLEARSLOTS=YES before them
// wherever it stands in the line, SLOTXX= after them; a bad value of
// theirs is only a MessageCode, silent here and not counted.
TEST_F(ConfigurationFile, SlotStatements) {
  // The first line's three slots go with CLEARSLOTS=YES, which runs before both SLOT= statements
  // of its line. 0700000 and 0710000 follow, then 0720000, then the three of SLOTXX=. The last
  // line adds nothing, which leaves six.
  EXPECT_EQ(ReadToSummary("SLOT=1400000 SLOT=1410000 SLOT=1420000\r\n"
                          "SLOT=0700000 CLEARSLOTS=YES SLOT=0710000\r\n"
                          "SLOTXX=2100000/00500/003 SLOT=0720000\r\n"
                          "SLOT=14250 SLOTXX=1400000/00A00/020\r\n"),
            std::vector<std::string>{});
  EXPECT_EQ(k().config.errorsDetected, 0);
  const SlotTable& slots = k().slots.table;
  ASSERT_EQ(slots.count, 6);
  // The last three come from SLOTXX=2100000/00500/003: a start, a step of 500 and a count of 3.
  const uint32_t expected[] = {700000, 710000, 720000, 2100000, 2100500, 2101000};
  // Slots are numbered from 1, the array from 0.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(UnitsFromBcd(slots.Slot(n)), expected[n - 1]) << n;
}

TEST_F(ConfigurationFile, ABadCommStatementStopsTheProgram) {
  ReadToSummary("* port\r\nCOMM=5\r\n");
  // The program is still waiting at the bad-port screen here; only the next key ends it.
  ASSERT_FALSE(session->exited());
  // Every line of the screen stands in its own window until the key.
  session->ExpectScreen("bad_comm_statement");
  session->Type(" ");
  session->Run();
  ASSERT_TRUE(session->exited());
  EXPECT_EQ(session->exitCode(), 1);
  EXPECT_FALSE(session->sim()->radio().extControl()) << "the radio was never captured";
  EXPECT_EQ(session->Text(20, 25, 25), "KELDRA Program Terminated");
}

// The UTC clock: the machine's own zone unless ZULUSHIFT= says otherwise.
TEST_F(ConfigurationFile, TheUtcClockFollowsTheZoneOrTheStatement) {
  // The shift is what must be added to local time to get UTC, so its sign is opposite to
  // zoneMinutes: -360 minutes gives 6.0 hours, 330 gives -5.5.
  struct Case {
    const char* name;
    int zoneMinutes;  // local minus UTC
    const char* file;
    double shift;
    const char* zuluRow;  // the box's second time row; "" without one
  } const cases[] = {
      {"UTC", 0, "", 0.0, ""},
      {"US Central", -360, "", 6.0, "20:05"},
      {"India", 330, "", -5.5, " 8:35"},
      {"Nepal", 345, "", -5.75, " 8:20"},
      {"UTC with ZULUSHIFT=", 0, "ZULUSHIFT=5\r\n", 5.0, "19:05"},
      {"US Central with ZULUSHIFT=0", -360, "ZULUSHIFT=0\r\n", 0.0, ""},
      {"Nepal with ZULUSHIFT=5.5", 345, "ZULUSHIFT=5.5\r\n", 5.5, "19:35"},
      {"a bad ZULUSHIFT= keeps the zone", -360, "ZULUSHIFT=X\r\n", 6.0, "20:05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.reset();
    SessionOptions options;
    // Local time is 14:05:09. Six hours on is 20:05 and 5.75 hours back is 8:20, the values in the
    // table.
    options.start = {1992, 9, 19, 6, 14, 5, 9, 0};
    options.utcOffsetMinutes = c.zoneMinutes;
    ReadToSummary(c.file, options);
    // The Initialization window covers the clock box and the clock stands still meanwhile, so the
    // box can be read only after the summary is left.
    PastSummary();
    EXPECT_EQ(k().clock.utcOffsetHours, c.shift);
    EXPECT_EQ(session->Text(45, 22, 5), "14:05");
    // With no shift there is no second time row, and the box ends one row higher.
    if (*c.zuluRow == '\0') {
      EXPECT_EQ(session->Text(44, 23, 1), "\xE2\x95\x99") << "three rows: the bottom edge";
    } else {
      EXPECT_EQ(session->Text(45, 23, 5), c.zuluRow);
      EXPECT_EQ(session->Text(54, 23, 5), "\xE2\x95\x93Zulu");
    }
  }
}

TEST_F(ConfigurationFile, ANewShiftRedrawsTheClock) {
  ReadToSummary("");
  PastSummary();
  ClockDisplay& clock = k().clock;
  // Clears any request left from start-up, so that what is pending below can only come from
  // SetUtcOffset.
  k().redraw.Done(Redraw::Clock);
  clock.SetUtcOffset(0);
  EXPECT_FALSE(k().redraw.Pending(Redraw::Clock)) << "no change";
  clock.SetUtcOffset(5.75);
  EXPECT_TRUE(k().redraw.Pending(Redraw::Clock));
}

}  // namespace
}  // namespace keldra
