// The CAT trace: what an operator reads in the file --trace names, for a
// session at the keys and for a line that goes wrong, and that it says what
// the simulator's trace says from the other side.
#include "keldra/link/cat_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "keldra/link/exchange.h"
#include "platform/append_file.h"
#include "tests/testing/golden.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::KeldraSession;
using testing_session::WorkingDirectory;
namespace keys = testing_keys;

constexpr char kTraceName[] = "cat.trace";
constexpr size_t kTimeColumns = 13;  // "14:05:09.120 "

platform::AppendFile OpenTrace() {
  std::string error;
  platform::AppendFile file = platform::AppendFile::Open(kTraceName, error);
  EXPECT_TRUE(file.IsOpen()) << error;
  return file;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The trace's lines without their times.
std::vector<std::string> Untimed(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(text)) lines.push_back(line.substr(kTimeColumns));
  return lines;
}

// A session from the title screen to the release at Alt-X Enter: a 100 Hz
// step, the other VFO, the IF shift, RTS up and down.
struct TracedSession {
  TracedSession() {
    session.sim()->SetTrace([this](std::string_view line) { simulatorLines.emplace_back(line); });
    session.TypeStartUpKeys();
    session.Press(keys::kUp);
    session.Press(keys::Extended(platform::scan::kF4));
    session.Press(keys::Extended(platform::scan::kShiftF5));
    session.Press(keys::kTab);
    session.Press(keys::kTab);
    session.Press(keys::kAltX);
    session.Press(keys::kEnter);
    session.Run();
  }
  WorkingDirectory directory;
  platform::AppendFile file = OpenTrace();
  KeldraSession session{{}, {.trace = &file}};
  std::vector<std::string> simulatorLines;
};

TEST(CatTrace, ASessionAtTheKeysIsTracedFrameByFrame) {
  TracedSession traced;
  ASSERT_TRUE(traced.session.exited());
  testing_session::ExpectGolden("keys_and_release.trace", traced.directory.Read(kTraceName));
}

// Line for line, the frames, echoes and replies of the two traces agree;
// the program's lines say more after them, and it tells of replies that
// never came, where the radio has nothing to tell.
TEST(CatTrace, SaysWhatTheSimulatorSaysFromTheOtherSide) {
  TracedSession traced;
  auto wire = [](const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
      if ((line[0] == '>' || line[0] == '<') && line.find("(nothing)") == std::string::npos)
        kept.push_back(line);
    }
    return kept;
  };
  const std::vector<std::string> ours = wire(Untimed(traced.directory.Read(kTraceName)));
  const std::vector<std::string> theirs = wire(traced.simulatorLines);
  ASSERT_EQ(ours.size(), theirs.size());
  ASSERT_GT(ours.size(), 20u);
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(ours[i].substr(0, theirs[i].size()), theirs[i]) << i;
}

// Appended, not written over: a second run follows the first.
TEST(CatTrace, ASecondRunIsAppended) {
  WorkingDirectory directory;
  for (int run = 0; run < 2; ++run) {
    platform::AppendFile file = OpenTrace();
    KeldraRig rig{{.link = true, .trace = &file}};
    rig.Captured();
  }
  const std::vector<std::string> lines = Untimed(directory.Read(kTraceName));
  int begins = 0;
  for (const std::string& line : lines) begins += line.rfind("= trace begins", 0) == 0;
  EXPECT_EQ(begins, 2);
}

// Past midnight the times start again from 00:00, and the new date is said.
TEST(CatTrace, SaysTheDateAfterMidnight) {
  WorkingDirectory directory;
  platform::AppendFile file = OpenTrace();
  KeldraSession session{{.start = {1992, 12, 31, 4, 23, 59, 59, 50}}, {.trace = &file}};
  session.TypeStartUpKeys();
  session.Run();
  const std::vector<std::string> lines = Lines(directory.Read(kTraceName));
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], "23:59:59.500 = trace begins 1992-12-31, local time UTC+00:00");
  int said = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].substr(kTimeColumns) != "= the date is 1993-01-01") continue;
    ++said;
    EXPECT_EQ(lines[i - 1].substr(0, 2), "23");
    EXPECT_EQ(lines[i].substr(0, 8), "00:00:00");
  }
  EXPECT_EQ(said, 1);
}

// A line that goes wrong, as the trace tells it: the faults of the
// simulator, one exchange each on a captured radio.
TEST(CatTrace, TimeOutsRetriesAndFailuresAreMarked) {
  struct Case {
    const char* what;
    ft980sim::FaultOptions faults;
    std::vector<CatCommand> commands;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a wrong echo, then the right one",
       {.wrongEchoEvery = 2},
       {CmdStep100Up, CmdSelectGen},
       {"> 00 00 00 18 0A  CmdStep100Up", "< 00 00 00 18 0A  echo, as sent", "> 00 00 00 00 0B  confirmation",
        "< reply 5: 10 50 42 01 20  positions 1-5: 14250.10 kHz", "> 00 00 00 21 0A  CmdSelectGen",
        "< 00 00 00 21 F5  echo, not the frame sent", "> 00 00 00 21 0A  CmdSelectGen, attempt 2 of 3",
        "< 00 00 00 21 0A  echo, as sent", "> 00 00 00 00 0B  confirmation",
        "< reply 22: 00 00 00 00 00 00 00 00 00 40 01 00 50 43 01 00 04 00 00 00 01 20  "
        "positions 1-22: 10000.00 kHz AMW GEN VFO"}},
      {"every echo wrong",
       {.wrongEchoEvery = 1},
       {CmdSelectGen},
       {"> 00 00 00 21 0A  CmdSelectGen", "< 00 00 00 21 F5  echo, not the frame sent",
        "> 00 00 00 21 0A  CmdSelectGen, attempt 2 of 3", "< 00 00 00 21 F5  echo, not the frame sent",
        "> 00 00 00 21 0A  CmdSelectGen, attempt 3 of 3", "< 00 00 00 21 F5  echo, not the frame sent",
        "! CmdSelectGen failed 3 attempts: communication failed"}},
      {"the last byte of every echo lost",
       {.dropEvery = 5},
       {CmdStep100Up},
       {"> 00 00 00 18 0A  CmdStep100Up", "< 00 00 00 18  echo, timed out after 4 of 5 bytes",
        "> 00 00 00 18 0A  CmdStep100Up, attempt 2 of 3", "< 00 00 00 18  echo, timed out after 4 of 5 bytes",
        "> 00 00 00 18 0A  CmdStep100Up, attempt 3 of 3", "< 00 00 00 18  echo, timed out after 4 of 5 bytes",
        "! CmdStep100Up failed 3 attempts: communication failed"}},
      {"a radio gone silent",
       {.silentAfterFrames = 1},
       {CmdStep100Up},
       {"> 00 00 00 18 0A  CmdStep100Up", "< 00 00 00 18 0A  echo, as sent", "> 00 00 00 00 0B  confirmation",
        "< reply 5: (nothing)  timed out after 0 of 5 bytes",
        "> 00 00 00 18 0A  CmdStep100Up, attempt 2 of 3", "< (nothing)  echo, timed out after 0 of 5 bytes",
        "> 00 00 00 18 0A  CmdStep100Up, attempt 3 of 3", "< (nothing)  echo, timed out after 0 of 5 bytes",
        "! CmdStep100Up failed 3 attempts: communication failed"}},
      // The extra byte shifts the reply by one; its last byte and the next
      // one sent twice come late, and wait for the next exchange to drop
      // them.
      {"a byte sent twice",
       {.duplicateEvery = 5},
       {CmdStep100Up, CmdStep100Up},
       {"> 00 00 00 18 0A  CmdStep100Up", "< 00 00 00 18 0A  echo, as sent", "> 00 00 00 00 0B  confirmation",
        "< reply 5: 0A 10 50 42 01  positions 1-5: frequency not in BCD, transmitting",
        "< 20 20  not expected, dropped", "> 00 00 00 18 0A  CmdStep100Up", "< 00 00 00 18 0A  echo, as sent",
        "> 00 00 00 00 0B  confirmation",
        "< reply 5: 0A 20 50 42 01  positions 1-5: frequency not in BCD, transmitting"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkingDirectory directory;
    platform::AppendFile file = OpenTrace();
    KeldraRig rig{{.link = true, .trace = &file}};
    rig.Captured();
    rig.k->activity.quietMessages = true;  // a failure returns instead of ending
    const size_t before = Lines(directory.Read(kTraceName)).size();
    rig.sim->SetFaults(c.faults);
    for (const CatCommand& command : c.commands) {
      rig.k->exchange.SendAndRead(command);
      rig.machine.Delay(100);  // what is still on its way arrives
    }
    std::vector<std::string> lines = Untimed(directory.Read(kTraceName));
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace keldra
