// Menu files in sessions on the simulated radio, with the files in a
// working directory of the test's own: the popup, choosing by arrows and by
// number, entry statements, stepping, chaining, Alt-Y, the construct
// utility with the bytes it writes, the load dialogue and its refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/testing/golden.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
using testing_session::Trimmed;
using testing_session::WorkingDirectory;
namespace keys = testing_keys;
namespace scan = platform::scan;

constexpr platform::Key kShiftF1 = keys::Extended(scan::kShiftF1);
constexpr platform::Key kAltP = keys::Extended(scan::kAltP);
constexpr platform::Key kAltY = keys::Extended(scan::kAltY);
constexpr platform::Key kF2 = keys::Extended(scan::kF2);
constexpr platform::Key kCtrlBackspace = platform::kKeyCtrlBackspace;

// A menu of n entries, [i] at 14.2i0 00 MHz.
std::string MenuOf(int n, std::string_view header = "") {
  std::string text(header);
  for (int i = 1; i <= n; ++i) {
    text += "[" + std::to_string(i) + "] entry " + std::to_string(i) + "\r\n";
    text += "FREQ=14" + std::to_string(10 + i) + "000 MODE=USB\r\n";
  }
  return text;
}

class MenuFiles : public ::testing::Test {
 protected:
  // keldra past its start-up, with this KELDRA.CFG (and a key for each of
  // its error screens).
  void Start(std::string_view config = "", int errors = 0) {
    if (!config.empty()) dir.Write("KELDRA.CFG", config);
    session.TypeStartUpKeys();
    session.Type(std::string(static_cast<size_t>(errors), ' '));
    session.Run();
    ASSERT_TRUE(session.keldra().exchange.inControl);
  }
  void Press(platform::Key key) {
    session.Press(key);
    session.Run();
  }
  void Type(std::string_view text) {
    session.Type(text);
    session.Run();
  }
  // Shift-F1 and a name typed at the prompt.
  void Load(std::string_view name) {
    session.Press(kShiftF1);
    session.Type(name);
    session.Press(keys::kEnter);
    session.Run();
  }
  std::string Message() { return session.MessageLine(); }
  std::string Row(int row) { return Trimmed(session.Row(row)); }
  ft980sim::Ft980& radio() { return session.sim()->radio(); }
  MenuState& menu() { return session.keldra().menus.state; }

  WorkingDirectory dir;
  KeldraSession session;
};

TEST_F(MenuFiles, TenEntriesDoubleSpacedElevenSingle) {
  dir.Write("TEN.MNU", MenuOf(10, "TITLE=Ten of them\r\nMENUCOLOR=W b\r\n"));
  dir.Write("ELEVEN.MNU", MenuOf(11));
  Start();
  Load("ten");
  session.ExpectScreen("menu_ten_entries");
  EXPECT_EQ(Trimmed(session.Text(3, 3, 20)), "[1] entry 1");
  EXPECT_EQ(Trimmed(session.Text(3, 21, 20)), "[10] entry 10");
  EXPECT_EQ(session.Attr(3, 3), 0x1F) << "entries in MENUCOLOR's pair, bright white on blue";
  Press(keys::kEsc);
  EXPECT_EQ(session.Row(3).find("[1] entry 1"), std::string::npos) << "the popup closed";

  Load("ELEVEN.MNU");
  EXPECT_NE(session.Row(1).find(" Menu [ELEVEN.MNU] "), std::string::npos) << session.Row(1);
  EXPECT_EQ(Trimmed(session.Text(3, 2, 20)), "[1] entry 1");
  EXPECT_EQ(Trimmed(session.Text(3, 12, 20)), "[11] entry 11");
  EXPECT_EQ(session.Text(2, 14, 1), "\xE2\x94\x94") << "the frame ends at row 11 + 3";
  Press(keys::kEsc);
}

TEST_F(MenuFiles, ArrowsOrATypedNumberChooseAnEntry) {
  dir.Write("NETS.MNU", MenuOf(6));
  Start("LOAD=NETS.MNU\r\n");
  EXPECT_TRUE(menu().menuActive);
  // Up from the first goes round to the last.
  session.Type(" ");
  session.Press(keys::kUp);
  session.Press(keys::kEnter);
  session.Run();
  EXPECT_EQ(radio().operatingFreq(), 1416000u);
  EXPECT_EQ(Row(1), "[6] entry 6") << "the entry in use stays on the top line";

  struct Case {
    const char* typed;
    uint32_t freq;
  } const cases[] = {{"5", 1415000u}, {"05", 1415000u}, {"2", 1412000u}};
  for (const Case& c : cases) {
    session.Type(" ");
    session.Type(c.typed);
    session.Press(keys::kEnter);
    session.Run();
    EXPECT_EQ(radio().operatingFreq(), c.freq) << c.typed;
  }
  // 0 and 22 are no entries: "Invalid Command", and the menu waits on.
  for (const char* typed : {"0", "22"}) {
    session.Type(" ");
    session.Type(typed);
    session.Press(keys::kEnter);
    session.Run();
    EXPECT_EQ(Message(), "ERROR - Invalid Command") << typed;
    EXPECT_NE(session.Row(3).find("[1] entry 1"), std::string::npos) << "still shown";
    Press(keys::kEsc);
    EXPECT_EQ(radio().operatingFreq(), 1412000u);
  }
}

TEST_F(MenuFiles, EntryStatementsSetTheRadio) {
  dir.Write("SET.MNU",
            "[1] forty\r\nFREQ=0700000 MODE=LSB\r\n"
            "[2] fm at the end\r\nFREQ=2960000 MODE=FM\r\n"
            "[3] gen\r\nVFO=GEN FREQ=0600500 MODE=AMN\r\n"
            "[4] fsk\r\nVFO=HAM FREQ=1408000 MODE=FSK FSK=850 IFSHIFT=+500 IFWIDTH=50\r\n");
  dir.Write("KELDRA.CFG", "LOAD=SET.MNU\r\n");
  Start();
  Type(" 1\r");
  EXPECT_EQ(radio().operatingFreq(), 700000u);
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Lsb);
  // Loaded afresh (the space bar clears the message line at the end).
  Load("SET");
  Type("2\r");
  EXPECT_EQ(radio().operatingFreq(), 2960000u) << "the line's other statements act";
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Lsb) << "MODE=FM without its blank is no mode";
  EXPECT_EQ(Message(), "ERROR - Error In User File? Check \"Mode=\" statement");
  Type(" 3\r");
  EXPECT_FALSE(radio().hamVfoSelected());
  EXPECT_EQ(radio().operatingFreq(), 600500u);
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Amn);
  Type(" 4\r");
  EXPECT_TRUE(radio().hamVfoSelected());
  EXPECT_EQ(radio().operatingMode(), ft980sim::Mode::Fsk);
  EXPECT_EQ(radio().fskShift(), 0x80);
  EXPECT_EQ(radio().ifShift(), 20);
  EXPECT_EQ(radio().ifWidth(), 64);
}

TEST_F(MenuFiles, StepsPassOverEntriesThatSendNothing) {
  dir.Write("STEP.MNU",
            "[1] one\r\nFREQ=1425000\r\n"
            "[2] a setting only\r\nTIMESTAMP=NO\r\n"
            "[3] three\r\nFREQ=1410000\r\n");
  Start();
  Press(kCtrlBackspace);
  EXPECT_EQ(Message(), "ERROR - Menu File not loaded - use ShftF1 (or CtrlX)");

  session.keldra().menus.state.lastMenu = "STEP.MNU";
  Press(kCtrlBackspace);  // from entry 1: the second sends nothing
  EXPECT_EQ(radio().operatingFreq(), 1410000u);
  EXPECT_EQ(Row(1), "[3] three");
  EXPECT_TRUE(session.keldra().logFiles.state.timeStamp) << "general statements wait while stepping";
  Press(keys::kBackspace);
  EXPECT_EQ(radio().operatingFreq(), 1425000u) << "entry 2 passed over, on to 1";
  EXPECT_EQ(Row(1), "[1] one");
}

// Every entry without a command: once round, and the step ends.
TEST_F(MenuFiles, AStepThroughAMenuWithoutCommandsEnds) {
  dir.Write("QUIET.MNU", "[1] a\r\nKEYNUM=YES\r\n[2] b\r\nTIMESTAMP=NO\r\n");
  Start("LOAD=QUIET.MNU\r\n");
  Press(kCtrlBackspace);
  EXPECT_FALSE(session.gaveUp());
  EXPECT_EQ(Trimmed(session.Text(1, 25, 16)), "COMMAND >");
}

TEST_F(MenuFiles, AnEntryChainsAnotherMenu) {
  dir.Write("FIRST.MNU", "[1] on to the second\r\nLOAD=SECOND.MNU\r\n[2] stay\r\nFREQ=1420000\r\n");
  dir.Write("SECOND.MNU", MenuOf(2));
  Start("LOAD=FIRST.MNU\r\n");
  Type(" 1\r");
  EXPECT_NE(session.Row(1).find(" Menu [SECOND.MNU] "), std::string::npos) << session.Row(1);
  Type("2\r");
  EXPECT_EQ(radio().operatingFreq(), 1412000u);
  EXPECT_EQ(menu().lastMenu, "SECOND.MNU");
  EXPECT_EQ(session.keldra().activeFilesPanel.files.menu.name, "SECOND.MNU");
}

TEST_F(MenuFiles, AltYSwitchesBetweenTheDefaultAndTheOtherMenu) {
  dir.Write("NETS.MNU", MenuOf(2));
  dir.Write("keldra.mnu", MenuOf(3));
  Start("LOAD=NETS.MNU\r\n");
  Press(kAltY);
  EXPECT_EQ(Message(), "Active Menu File: keldra.mnu");
  Press(kAltY);
  EXPECT_EQ(Message(), "Active Menu File: NETS.MNU");
  EXPECT_EQ(menu().lastMenu, "NETS.MNU");
}

TEST_F(MenuFiles, TheSpaceBarWithoutAMenu) {
  Start();
  Press(keys::Char(' '));
  EXPECT_EQ(Message(), "ERROR - Menu File not loaded - use ShftF1 (or CtrlX)");
}

// An entry made from the radio's setup goes into the file exactly so, and
// loads back to the same setup.
TEST_F(MenuFiles, TheConstructUtilityWritesTheSetupAndItReadsBack) {
  testing_session::FrontPanelCommand(radio(), WithParam(CmdSetIfShift, 10));
  testing_session::FrontPanelCommand(radio(), WithParam(CmdSetIfWidth, 150));
  Start();
  session.Press(kAltP);
  session.Run();
  EXPECT_EQ(Trimmed(session.Text(2, 11, 78)), "Active Menu: keldra.mnu");
  EXPECT_EQ(Trimmed(session.Text(2, 12, 78)),
            "[1] ____________________[type up to 70 characters if desired]_____________");
  EXPECT_EQ(Trimmed(session.Text(2, 14, 78)),
            "FREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB IFSHIFT=-0500 IFWIDTH=-018");
  session.Type("IF narrow and low");
  session.Press(keys::kEnter);
  session.Press(kF2);
  session.Run();
  EXPECT_EQ(Message(), " Entry made into: keldra.mnu");
  testing_session::ExpectGolden("construct_if_entry.mnu", dir.Read("keldra.mnu"));

  Press(keys::Extended(scan::kShiftF8));  // the filters centred
  ASSERT_EQ(radio().ifShift(), 15);
  Load("keldra");
  Press(keys::kEnter);
  EXPECT_EQ(radio().ifShift(), 10);
  EXPECT_LE(std::abs(radio().ifWidth() - 150), 1);
}

// Alt-P and the description typed at once: the keys typed while the
// utility reads the radio reach the description and the output choice.
TEST_F(MenuFiles, KeysTypedAtOnceReachTheConstructUtility) {
  Start();
  std::vector<platform::Key> keys{kAltP};
  for (char c : std::string_view("Home freq")) keys.push_back(keys::Char(c));
  keys.push_back(keys::kEnter);
  keys.push_back(kF2);
  session.TypeAhead(keys);
  session.Run();
  EXPECT_EQ(Message(), " Entry made into: keldra.mnu");
  EXPECT_NE(dir.Read("keldra.mnu").find("[1] Home freq\r\n"), std::string::npos) << dir.Read("keldra.mnu");
}

TEST_F(MenuFiles, AFullMenuSendsTheEntryToTheDefaultMenu) {
  dir.Write("FULL.MNU", MenuOf(21));
  Start("LOAD=FULL.MNU\r\n");
  session.Press(kAltP);
  session.Run();
  // Three seconds on the switch, then the default menu takes the entry.
  EXPECT_EQ(Trimmed(session.Text(2, 11, 78)), "Active Menu: keldra.mnu");
  session.Type("moved");
  session.Press(keys::kEnter);
  session.Press(kF2);
  session.Run();
  EXPECT_EQ(dir.Read("keldra.mnu").substr(0, 11), "[1] moved\r\n");
  EXPECT_EQ(dir.Read("FULL.MNU"), MenuOf(21));
}

// A full default menu is renamed before it takes the entry. Its own name in
// other letters is the same DOS name, refused as a name that exists, and
// the refusal stands alone on its rows.
TEST_F(MenuFiles, AFullDefaultMenuIsRenamedFirst) {
  dir.Write("keldra.mnu", MenuOf(21));
  Start();
  Press(kAltP);
  EXPECT_EQ(Trimmed(session.Text(2, 12, 78)), "Full Menu File - Rename keldra.mnu to");
  Type("KELDRA.MNU\r");
  EXPECT_EQ(Trimmed(session.Text(2, 13, 78)), "Access denied (file already exists!)...");
  EXPECT_EQ(Trimmed(session.Text(2, 14, 78)), " <Press any key to continue>");
  Press(keys::Char(' '));
  EXPECT_EQ(Trimmed(session.Text(2, 12, 78)), "Full Menu File - Rename keldra.mnu to");
  Type("OLD.MNU\r");
  EXPECT_EQ(Trimmed(session.Text(2, 11, 78)), "Active Menu: keldra.mnu") << "a new default menu";
  EXPECT_EQ(Trimmed(session.Text(2, 12, 78)),
            "[1] ____________________[type up to 70 characters if desired]_____________");
  Type("first\r");
  Press(kF2);
  EXPECT_EQ(dir.Read("OLD.MNU"), MenuOf(21));
  EXPECT_EQ(dir.Read("keldra.mnu"), "[1] first\r\nFREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB\r\n\r\n");
  EXPECT_EQ(menu().otherMenu, "OLD.MNU");
}

// A full disk takes no part of the entry, so no broken entry shows in the
// menu from then on; with room again the entry gets the number it had.
TEST_F(MenuFiles, AFullDiskLeavesTheMenuAsItWas) {
  dir.Write("keldra.mnu", MenuOf(1));
  Start();
  session.machine().dos.LimitDiskRoom(5);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    session.Press(kAltP);
    session.Type("moved");
    session.Press(keys::kEnter);
    Press(kF2);
    if (attempt == 1) {
      EXPECT_EQ(Trimmed(session.Text(2, 12, 78)), "Disk full-unable to write...");
      Press(keys::Char(' '));
      EXPECT_EQ(Message().find("Entry made into"), std::string::npos);
      EXPECT_EQ(dir.Read("keldra.mnu"), MenuOf(1));
      session.machine().dos.LimitDiskRoom(std::nullopt);
    }
  }
  EXPECT_EQ(Message(), " Entry made into: keldra.mnu");
  EXPECT_EQ(dir.Read("keldra.mnu"),
            MenuOf(1) + "[2] moved\r\nFREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB\r\n\r\n");
}

TEST_F(MenuFiles, AbortingOnANewFileRemovesItAndNothingElse) {
  dir.Write("KEEP.MNU", MenuOf(2));
  Start();
  Load("NEW");
  EXPECT_EQ(Trimmed(session.Text(11, 9, 59)), "File: NEW NOT in Directory.");
  EXPECT_EQ(Trimmed(session.Text(11, 10, 59)), "Do You Wish To Create NEW.MNU ?[Y/n]");
  Press(keys::kEnter);
  EXPECT_TRUE(dir.Exists("NEW.MNU")) << "made empty for the construct utility";
  Press(keys::kEsc);  // the description's first key, then taken as the abort
  EXPECT_FALSE(dir.Exists("NEW.MNU"));
  EXPECT_EQ(Message(), "ERROR - NEW.MNU Not Created...");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"KEEP.MNU"});
  EXPECT_EQ(dir.Read("KEEP.MNU"), MenuOf(2));
}

TEST_F(MenuFiles, AFileNotNamedAsAMenuIsAskedAbout) {
  dir.Write("TEST.TXT", MenuOf(2));
  Start();
  Load("test.txt");
  EXPECT_EQ(Message(), "not a .mnu file - proceed as legitimate? [y/N]");
  Press(keys::Char('y'));
  EXPECT_NE(session.Row(1).find(" Menu [TEST.TXT] "), std::string::npos);
  Press(keys::kEsc);
}

TEST_F(MenuFiles, NamesStayInTheDirectory) {
  std::filesystem::create_directory(dir.path() / "SUB");
  dir.Write("SUB/X.MNU", MenuOf(2));
  // From KELDRA.CFG: the file there is never read.
  Start("LOAD=SUB/X.MNU\r\n", 1);
  EXPECT_FALSE(menu().menuActive);
  EXPECT_EQ(session.keldra().config.errorsDetected, 1);

  // At the prompt a separator is not taken; ".." is refused as a path.
  const int bells = session.bells();
  session.Press(kShiftF1);
  session.Type("SUB/X.MNU");
  session.Run();
  EXPECT_EQ(Trimmed(session.Text(11, 9, 59)), "File: SUBX.MNU");
  EXPECT_EQ(session.bells(), bells + 1);
  Press(keys::kEsc);  // nothing is loaded... (an extended key would end it too)
  Load("..X.MNU");
  EXPECT_EQ(Trimmed(session.Text(11, 9, 59)), "Path not found...");
  EXPECT_EQ(Trimmed(session.Text(11, 10, 59)), " <Press any key to continue>");
  Press(keys::Char(' '));
  EXPECT_EQ(Trimmed(session.Text(11, 9, 59)), "File:") << "the name is asked again";
  Press(keys::kEsc);
  EXPECT_FALSE(menu().menuActive);
}

TEST(MenuLoad, ATypedNameWithAPathIsRefused) {
  WorkingDirectory dir;
  std::filesystem::create_directory(dir.path() / "SUB");
  dir.Write("SUB/X.MNU", MenuOf(2));
  testing_session::KeldraRig rig{testing_session::kLinkRig};
  rig.Captured();
  rig.k->messages.SetCurrentFileName("SUB/X.MNU");
  std::string said;
  rig.host.OnTestsTurn([&](platform::Machine&) {
    said = Trimmed(rig.Text(11, 9, 59)) + "|" + Trimmed(rig.Text(11, 10, 59));
    rig.Type(" ");
  });
  EXPECT_EQ(rig.ExitCodeOf([&] { rig.k->menus.LoadFileDialog(false); }), -1);
  EXPECT_EQ(said, "Path not found...| <Press any key to continue>");
  EXPECT_FALSE(rig.k->menus.state.menuActive);
  EXPECT_TRUE(rig.Frames().empty()) << "nothing of the file reached the radio";
}

TEST_F(MenuFiles, TheDirectoryListingIsTheProgramsOwn) {
  dir.Write("NETS.MNU", MenuOf(2));
  dir.Write("DX.MNU", MenuOf(2));
  dir.Write("BANDS.MEM", "CHANNEL=1 FREQ=1425000\r\n");
  Start();
  Press(keys::Char(24));  // Ctrl-X
  EXPECT_EQ(Row(1), "BANDS.MEM       DX.MNU          NETS.MNU");
  EXPECT_EQ(Row(2), "        3 file(s)");
  EXPECT_EQ(Row(3), " <Press any key to continue>");
  Press(keys::Char(' '));
  Load("*.mnu");
  EXPECT_EQ(Row(1), "DX.MNU          NETS.MNU");
  Press(keys::Char(' '));
  EXPECT_EQ(Trimmed(session.Text(1, 25, 16)), "COMMAND >");
}

}  // namespace
}  // namespace keldra
