// The log files in sessions on the simulated radio, each in a working
// directory of its own: the default log made and announced, the switch
// between two logs, the names a LOGFILE= statement and the load dialogue
// bring, and the time stamp line.
#include "keldra/store/log_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

namespace fs = std::filesystem;
using testing_session::KeldraSession;

constexpr char kCtrlP[] = "\x10";
constexpr char kCtrlY[] = "\x19";

TEST(TimeStampLine, HourMinuteZoneAndDate) {
  struct Case {
    StampTime time;
    bool zulu;
    const char* line;
  };
  const Case cases[] = {
      {{9, 5, 3, 1, 92}, true, "09:05Z    3-Jan-92"},
      {{9, 5, 3, 1, 92}, false, "09:05     3-Jan-92"},
      {{23, 59, 31, 12, 5}, false, "23:59     31-Dec-5"},
      {{0, 0, 1, 3, 24}, true, "00:00Z    1-Mar-24"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeStampLine(c.time, c.zulu), c.line);
}

std::set<std::string> Entries(const testing_session::WorkingDirectory& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

class LogSession : public ::testing::Test {
 protected:
  void Start() {
    session_.TypeStartUpKeys();
    session_.Run();
  }
  void Key(std::string_view keys) {
    session_.Type(keys);
    session_.Run();
  }
  std::string Message() { return session_.MessageLine(); }
  LogState& log() { return session_.keldra().logFiles.state; }
  LogFiles& files() { return session_.keldra().logFiles; }

  testing_session::WorkingDirectory dir_;  // before the session: keldra starts in it
  KeldraSession session_;
};

TEST_F(LogSession, SwitchingWithNoLogMakesTheDefaultOne) {
  Start();
  const int bells = session_.bells();
  Key(kCtrlY);
  EXPECT_EQ(Message(), "keldra.log is now available...");
  EXPECT_GT(session_.bells(), bells);
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"keldra.log"});
  EXPECT_EQ(fs::file_size("keldra.log"), 0u);
  EXPECT_EQ(session_.keldra().activeFilesPanel.files.log.name, "KELDRA.LOG");
  EXPECT_TRUE(session_.keldra().activeFilesPanel.files.log.loaded);

  Key(kCtrlY);  // one log only
  EXPECT_EQ(Message(), "No other log file in use except  keldra.log");
  EXPECT_EQ(session_.Text(1, 1, 30), std::string(30, ' ')) << "no Invalid Command hint";
}

TEST_F(LogSession, AnExistingDefaultLogIsKeptAsItIs) {
  dir_.Write("KELDRA.LOG", "old record\r\n\r\n");
  Start();
  Key(kCtrlY);
  EXPECT_EQ(Message(), "keldra.log is now available...");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"KELDRA.LOG"});
  EXPECT_EQ(fs::file_size("KELDRA.LOG"), 14u);
}

// After loading LOG2.LOG while keldra.log is in use, ^Y goes back to
// keldra.log and a second ^Y to LOG2.LOG.
TEST_F(LogSession, ALoadedLogAndTheDefaultOneTakeTurns) {
  dir_.Write("keldra.log", "");
  dir_.Write("log2.log", "");
  Start();
  Key(kCtrlY);
  EXPECT_FALSE(files().UseLoadedLog("NONE.LOG")) << "not there";
  EXPECT_EQ(log().logFile, "keldra.log");
  EXPECT_TRUE(files().UseLoadedLog("LOG2.LOG"));
  EXPECT_EQ(Message(), "LOG2.LOG is now available...");
  EXPECT_EQ(session_.keldra().activeFilesPanel.files.log.name, "LOG2.LOG");
  Key(kCtrlY);
  EXPECT_EQ(Message(), "Active Log File: keldra.log");
  Key(kCtrlY);
  EXPECT_EQ(Message(), "Active Log File: LOG2.LOG");
  Key(kCtrlY);
  EXPECT_EQ(Message(), "Active Log File: keldra.log");
  EXPECT_EQ(session_.keldra().activeFilesPanel.files.log.name, "KELDRA.LOG");
}

// Names from a file or the load dialogue stay in the current directory.
TEST_F(LogSession, NamesThatWouldLeaveTheDirectoryAreRefused) {
  dir_.Write("../keldra_outside.log", "");
  Start();
  EXPECT_TRUE(files().SetLogFileFromStatement("TEST.LOG TIM"));
  EXPECT_EQ(log().logFile, "TEST.LOG") << "a DOS name ends at its first blank";
  for (const char* bad : {"..\\OUT.LOG", "../OUT.LOG", "SUB/OUT.LOG", "..", ""}) {
    EXPECT_FALSE(files().SetLogFileFromStatement(bad)) << bad;
    EXPECT_FALSE(files().UseLoadedLog(bad)) << bad;
  }
  EXPECT_FALSE(files().UseLoadedLog("../keldra_outside.log"));
  fs::remove("../keldra_outside.log");
  EXPECT_EQ(log().logFile, "TEST.LOG");
  EXPECT_EQ(log().otherLog, "");
  EXPECT_TRUE(Entries(dir_).empty());
}

// A default log that cannot be made (here a directory stands under its
// name) is reported, and no log is in use.
TEST_F(LogSession, ADefaultLogThatCannotBeMadeIsReported) {
  fs::create_directory(dir_.path() / "keldra.log");
  Start();
  Key(kCtrlY);
  EXPECT_EQ(session_.Text(21, 22, 39), "Access denied (file already exists!)...");
  EXPECT_EQ(session_.Text(21, 23, 29), " <Press any key to continue> ");
  Key(" ");
  EXPECT_EQ(log().logFile, "");
  EXPECT_FALSE(session_.keldra().activeFilesPanel.files.log.loaded);
  EXPECT_EQ(session_.Row(22).find("Access denied"), std::string::npos) << "the box is gone";
  EXPECT_NE(session_.Row(22).find("O P   F R E Q"), std::string::npos);
  Key(kCtrlP);
  EXPECT_EQ(session_.Text(21, 22, 39), "Access denied (file already exists!)...");
  Key(" ");
  EXPECT_EQ(log().logFile, "");
}

TEST_F(LogSession, TheFirstNotepadKeyMakesTheDefaultLog) {
  Start();
  Key(kCtrlP);
  EXPECT_EQ(Message(), "keldra.log is now available...");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"keldra.log"});
  EXPECT_EQ(log().logFile, "keldra.log");
}

TEST_F(LogSession, AnExistingDefaultLogIsTakenSilentlyByTheNotepadKey) {
  dir_.Write("keldra.log", "");
  Start();
  Key(kCtrlP);
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(log().logFile, "keldra.log");
  EXPECT_EQ(session_.Text(1, 1, 30), std::string(30, ' '));
}

}  // namespace
}  // namespace keldra
