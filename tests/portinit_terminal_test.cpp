// portinit as a built program: in a real terminal, and with its output
// going to a pipe; either way the device named for COM1 ends at 4800 baud,
// 8 data bits, no parity, 2 stop bits.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::HaveTmux;
using testing_session::Tmux;

// A pseudo-terminal of the test's own stands for the serial device.
class Pty {
 public:
  Pty() {
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = name;
  }
  ~Pty() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  const std::string& path() const { return path_; }
  void ExpectFormat(speed_t speed, bool twoStopBits) const {
    termios modes{};
    ASSERT_EQ(tcgetattr(slave_, &modes), 0);
    EXPECT_EQ(cfgetospeed(&modes), speed);
    EXPECT_EQ(modes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ((modes.c_cflag & CSTOPB) != 0, twoStopBits);
    EXPECT_EQ(modes.c_cflag & PARENB, 0u);
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string path_;
};

TEST(PortinitTerminal, ProgramsThePortsOnTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Pty com1;
  ASSERT_FALSE(com1.path().empty());
  Tmux tmux;
  // It clears the screen, writes its lines on it and leaves them there.
  tmux.Start("echo earlier; echo output; " + std::string(PORTINIT_PATH) + " --com1 " + com1.path() +
             "; echo EXIT=$?; sleep 60");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  EXPECT_EQ(tmux.Screen().rfind(
                "Initalizing Com1\nInitalizing Com2\nInitalizing Com3\nInitalizing Com4\nEXIT=0\n", 0),
            0u)
      << tmux.Screen();
  com1.ExpectFormat(B4800, true);
}

// Without a terminal the four lines go to standard output as text.
TEST(PortinitTerminal, RunsWithItsOutputInAPipe) {
  Pty com1, com2;
  ASSERT_FALSE(com1.path().empty());
  std::string command =
      std::string(PORTINIT_PATH) + " --com1 " + com1.path() + " --com2 " + com2.path() + " </dev/null 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(out, "Initalizing Com1\nInitalizing Com2\nInitalizing Com3\nInitalizing Com4\n");
  com1.ExpectFormat(B4800, true);
  com2.ExpectFormat(B9600, false);
}

}  // namespace
