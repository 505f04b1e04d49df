// keldra --save-memories and --load-memories as a script or cron runs them:
// the built program, input and output redirected, against ft980sim --pty.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/testing/process_view.h"
#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::ExchangeWithRadio;
using testing_session::PtyRadio;
using testing_session::ReadFile;
using testing_session::ScratchDir;
using testing_session::WriteFile;

struct JobRun {
  int status = -1;
  std::string out;
  std::string err;
};

// keldra in the directory with the arguments, no terminal anywhere.
JobRun Keldra(const ScratchDir& dir, const std::string& args) {
  const std::string command = "cd " + dir.path() + " && " + KELDRA_PATH + " " + args +
                              " </dev/null >" + (dir / "out") + " 2>" + (dir / "err");
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
}

// The channels' positions of the radio's status block (53 to 148, on the
// wire from 148 down), taken with a capture of its own; the radio stays
// captured.
std::vector<unsigned char> ChannelsOf(const PtyRadio& radio) {
  const int fd = open(radio.path().c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return {};
  // A radio still captured would answer a status read: it must echo only.
  const std::vector<unsigned char> readStatus = {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x0B};
  const bool handedBack = ExchangeWithRadio(fd, readStatus, 5).size() == 5;
  const std::vector<unsigned char> toggle = {0, 0, 0, 0, 0x00, 0, 0, 0, 0, 0x0B};
  std::vector<unsigned char> back = ExchangeWithRadio(fd, toggle, 5 + 148);
  close(fd);
  if (!handedBack || back.size() != 5 + 148) return {};
  return {back.begin() + 5, back.begin() + 5 + 96};
}

TEST(MemoryJobs, TheRoundTripThroughThePtyRadio) {
  ScratchDir dir;
  PtyRadio first(FT980SIM_PATH);
  ASSERT_FALSE(first.path().empty());
  // Beside the radio's own channels, the mode and the VFO kinds they lack.
  WriteFile(dir / "FILL.MEM",
            "CHANNEL=1 FREQ=0703000 MODE=CWW VFO=HAM\r\n"
            "CHANNEL=2 FREQ=0950000 MODE=USB VFO=GEN\r\n"
            "CHANNEL=16 FREQ=2920000 MODE=FM VFO=HAM\r\n");
  JobRun fill = Keldra(dir, "--com1 " + first.path() + " --load-memories FILL.MEM");
  ASSERT_EQ(fill.status, 0) << fill.err;
  JobRun save = Keldra(dir, "--com1 " + first.path() + " --save-memories kept/ALL.MEM");
  EXPECT_EQ(save.status, 1) << "no directory kept";
  EXPECT_EQ(save.err, "keldra: no directory kept\n");
  save = Keldra(dir, "--com1=" + first.path() + " --save-memories " + (dir / "ALL.MEM"));
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.out + save.err, "");
  const std::vector<unsigned char> saved = ChannelsOf(first);
  ASSERT_EQ(saved.size(), 96u) << "handed back, and captured again for the look";
  const std::string file = ReadFile(dir / "ALL.MEM");
  EXPECT_NE(file.find("\r\nCHANNEL=1 FREQ=0703000 MODE=CWW VFO=HAM\r\n"), std::string::npos) << file;

  PtyRadio fresh(FT980SIM_PATH);
  ASSERT_NE(ChannelsOf(fresh), saved);
  JobRun load = Keldra(dir, "--com1 " + fresh.path() + " --load-memories ALL.MEM");
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.out + load.err, "");
  EXPECT_EQ(ChannelsOf(fresh), saved);
}

}  // namespace
