// The notepad in sessions on the simulated radio, each in a working
// directory of its own: the popup, the record appended to the log (its
// bytes compared with golden files), with and without a time stamp, in UTC
// just after midnight, the aborts, and a log that takes no record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "tests/testing/golden.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
using testing_session::SessionOptions;
using testing_session::Trimmed;
using testing_session::WorkingDirectory;
namespace keys = testing_keys;

constexpr char kCtrlP[] = "\x10";
const platform::Key kF2 = keys::Extended(platform::scan::kF2);
const platform::Key kAltP = keys::Extended(platform::scan::kAltP);
const platform::Key kF4 = keys::Extended(platform::scan::kF4);
const platform::Key kShiftF1 = keys::Extended(platform::scan::kShiftF1);

class Notepad : public ::testing::Test {
 protected:
  explicit Notepad(SessionOptions options = {}) : session_(options) {
    dir_.Write("keldra.log", "");
    session_.TypeStartUpKeys();
    session_.Run();
    Key(kCtrlP);  // keldra.log becomes the log, silently
  }
  void Key(std::string_view keys) {
    session_.Type(keys);
    session_.Run();
  }
  void Key(platform::Key key) {
    session_.Press(key);
    session_.Run();
  }
  std::string Message() { return session_.MessageLine(); }
  LogState& log() { return session_.keldra().logFiles.state; }

  WorkingDirectory dir_;  // before the session: keldra starts in it
  KeldraSession session_;
};

TEST_F(Notepad, RecordsWithAndWithoutTheirTimeStamp) {
  Key(kCtrlP);
  EXPECT_EQ(Message(), "Append entry to keldra.log");
  session_.ExpectScreen("notepad");
  Key("CQ contest, band open to the west\r");
  EXPECT_NE(session_.Row(11).find("ESC=ABORT | F1=PRINTER | F2=DISK | F3/CR=ALL"), std::string::npos);
  Key(kF2);
  EXPECT_EQ(Message(), " Entry made into: keldra.log");
  EXPECT_EQ(session_.Row(10).find("N O T E"), std::string::npos) << "the popup is gone";

  // TIMESTAMP=NO and an empty note: the setup line and an empty line.
  log().timeStamp = false;
  Key(kCtrlP);
  EXPECT_EQ(Trimmed(session_.Text(2, 11, 20)), "") << "no time stamp";
  Key("\r");
  Key(kF2);
  testing_session::ExpectGolden("notepad_records.log", dir_.Read("keldra.log"));
}

// ^P and a note typed at once: the keys typed while the notepad reads the
// radio are the note and the output choice.
TEST_F(Notepad, KeysTypedAtOnceMakeTheRecord) {
  std::vector<platform::Key> keys{keys::kCtrlP};
  for (char c : std::string_view("band open")) keys.push_back(keys::Char(c));
  keys.push_back(keys::kEnter);
  keys.push_back(kF2);
  session_.TypeAhead(keys);
  session_.Run();
  EXPECT_EQ(Message(), " Entry made into: keldra.log");
  EXPECT_NE(dir_.Read("keldra.log").find("band open\r\n"), std::string::npos) << dir_.Read("keldra.log");
}

// Just after UTC midnight, while local time is still the day before: the
// stamp is all UTC.
class NotepadNearMidnight : public Notepad {
 protected:
  NotepadNearMidnight() : Notepad({.start = {2024, 1, 31, 3, 19, 30, 0, 0}, .utcOffsetMinutes = -300}) {}
};

TEST_F(NotepadNearMidnight, ZuluStampTakesTheUtcDate) {
  log().zuluStamp = true;
  Key(kCtrlP);
  EXPECT_EQ(session_.Text(2, 11, 18), "00:30Z    1-Feb-24");
  Key("\r");
  Key(kF2);
  log().zuluStamp = false;
  Key(kCtrlP);
  EXPECT_EQ(session_.Text(2, 11, 19), "19:30     31-Jan-24");
  Key("\r");
  Key(kF2);
  testing_session::ExpectGolden("notepad_zulu_and_local.log", dir_.Read("keldra.log"));
}

TEST_F(Notepad, AbortsWriteNothing) {
  for (platform::Key first : {keys::kEsc, platform::Key{platform::ch::kCtrlP, 0}, kAltP}) {
    Key(kCtrlP);
    Key(first);
    EXPECT_EQ(Message(), "Operator ABORTED");
    EXPECT_EQ(session_.Row(10).find("N O T E"), std::string::npos) << "the popup is gone";
  }
  Key(kCtrlP);
  Key("a note\r");
  Key(keys::kEsc);  // at the output choice
  EXPECT_EQ(Message(), "Operator ABORTED");
  EXPECT_EQ(dir_.Read("keldra.log"), "");
}

// A read-only log takes no record, even for root: DOS refuses to open it
// for writing; the error is reported and nothing is announced.
TEST_F(Notepad, AReadOnlyLogIsReportedAndKeptAsItIs) {
  dir_.Write("keldra.log", "old\r\n");
  ASSERT_EQ(::chmod((dir_.path() / "keldra.log").c_str(), 0444), 0);
  Key(kCtrlP);
  EXPECT_EQ(session_.Text(2, 11, 39), "Access denied (file already exists!)...");
  EXPECT_EQ(session_.Text(2, 12, 29), " <Press any key to continue> ");
  Key(" ");
  EXPECT_EQ(session_.Row(10).find("N O T E"), std::string::npos) << "no note is asked for";
  EXPECT_EQ(Message().find("Entry made into"), std::string::npos);
  EXPECT_EQ(dir_.Read("keldra.log"), "old\r\n");
}

// A full disk takes no part of the record: the log stays as it was, the
// failure is shown and nothing is announced; with room again the next
// record stands whole on its own.
TEST_F(Notepad, AFullDiskLeavesTheLogAsItWas) {
  dir_.Write("keldra.log", "hello\r\n");
  log().timeStamp = false;
  session_.machine().dos.LimitDiskRoom(10);
  Key(kCtrlP);
  Key("on 20 m\r");
  Key(kF2);
  EXPECT_EQ(session_.Text(2, 12, 28), "Disk full-unable to write...");
  Key(" ");
  EXPECT_EQ(Message().find("Entry made into"), std::string::npos);
  EXPECT_EQ(dir_.Read("keldra.log"), "hello\r\n");

  session_.machine().dos.LimitDiskRoom(std::nullopt);
  Key(kCtrlP);
  Key("on 20 m\r");
  Key(kF2);
  EXPECT_EQ(Message(), " Entry made into: keldra.log");
  EXPECT_EQ(dir_.Read("keldra.log"), "hello\r\non 20 m\r\nFREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB\r\n\r\n");
}

// The setup line of the notepad and of the construct utility names the VFO
// in use and its frequency, after a change that only a short reply
// reported: F4 either way, on the VFO or on a memory, or a menu entry.
TEST(SetupLine, NamesTheVfoInUse) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    const char* line;
    bool startOnGen = false;
  } const cases[] = {
      {"HAM to GEN", {kF4}, "FREQ=1000000 VFO=GEN CONTROL=VFO MODE=AMW"},
      {"GEN to HAM", {kF4}, "FREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB", true},
      {"HAM to GEN, then a memory",
       {kF4, keys::Char('\\')},
       "FREQ=1000000 VFO=GEN CONTROL=MEM MODE=LSB CHANNEL=1"},
      {"GEN to HAM, then a memory",
       {kF4, keys::Char('\\')},
       "FREQ=1425000 VFO=HAM CONTROL=MEM MODE=LSB CHANNEL=1",
       true},
      {"a menu entry",
       {kShiftF1, keys::Char('T'), keys::kEnter, keys::kEnter},
       "FREQ=0500000 VFO=GEN CONTROL=VFO MODE=AMW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkingDirectory dir;
    dir.Write("keldra.log", "");
    dir.Write("T.MNU", "[1] time signal\r\nFREQ=0500000 VFO=GEN MODE=AMW\r\n");
    KeldraSession session;
    if (c.startOnGen) testing_session::FrontPanelCommand(session.sim()->radio(), CmdSelectGen);
    session.TypeStartUpKeys();
    session.Type(kCtrlP);  // keldra.log becomes the log
    for (platform::Key key : c.keys) session.Press(key);
    session.Type(kCtrlP);
    session.Run();
    EXPECT_EQ(Trimmed(session.Text(2, 17, 78)), c.line) << "the notepad";
    session.Press(keys::kEsc);
    session.Press(kAltP);
    session.Run();
    EXPECT_EQ(Trimmed(session.Text(2, 14, 78)), c.line) << "the construct utility";
  }
}

// The DOS services refuse a name that would leave the directory, whatever
// brought it here.
TEST_F(Notepad, ALogOutsideTheDirectoryIsRefused) {
  log().logFile = "../keldra_notepad.log";
  Key(kCtrlP);
  EXPECT_EQ(session_.Text(2, 11, 17), "Path not found...");
  Key(" ");
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "keldra_notepad.log"));
}

}  // namespace
}  // namespace keldra
