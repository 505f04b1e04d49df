#include "platform/emergency.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace platform {
namespace {

// A pseudo-terminal standing in for the user's terminal.
class EmergencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave_, &cooked_), 0);
    raw_ = cooked_;
    cfmakeraw(&raw_);
  }
  void TearDown() override {
    UnregisterTerminal();
    close(master_);
    close(slave_);
  }

  bool IsCooked() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_lflag == cooked_.c_lflag && now.c_iflag == cooked_.c_iflag &&
           now.c_oflag == cooked_.c_oflag && now.c_cflag == cooked_.c_cflag;
  }

  std::string ReadMaster() {
    std::string text;
    char buf[256];
    pollfd p{master_, POLLIN, 0};
    // The pty hands written bytes over a moment later; once some came,
    // whatever else is there is there already.
    int waitMs = 50;
    while (poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN) != 0) {
      waitMs = 0;
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<size_t>(n));
    }
    return text;
  }

  // Runs body in a child process (signal handlers stay out of the test
  // program) and returns its wait status.
  template <typename Body>
  int InChild(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      body();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  int master_ = -1;
  int slave_ = -1;
  termios cooked_{};
  termios raw_{};
};

TEST_F(EmergencyTest, RestoreWritesTheResetAndPutsTheModesBack) {
  RegisterTerminal(slave_, cooked_, "\033[0m<reset>");
  // A pty has no modem lines: dropping them fails and must not stop the rest.
  RegisterSerialFd(slave_);
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &raw_), 0);
  ASSERT_FALSE(IsCooked());

  EmergencyRestore();
  EXPECT_TRUE(IsCooked());
  EXPECT_EQ(ReadMaster(), "\033[0m<reset>");
  UnregisterSerialFd(slave_);

  // Once the terminal is given back normally there is nothing to restore.
  UnregisterTerminal();
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &raw_), 0);
  EmergencyRestore();
  EXPECT_FALSE(IsCooked());
  EXPECT_EQ(ReadMaster(), "");
}

TEST_F(EmergencyTest, CrashSignalRestoresTheTerminalAndStillKills) {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE}) {
    SCOPED_TRACE(sig);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &cooked_), 0);
    int status = InChild([&] {
      InstallSignalHandlers();
      RegisterTerminal(slave_, cooked_, "<reset>");
      RegisterSerialFd(slave_);
      tcsetattr(slave_, TCSANOW, &raw_);
      raise(sig);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_TRUE(IsCooked());
    EXPECT_EQ(ReadMaster(), "<reset>");
  }
}

TEST_F(EmergencyTest, EndingSignalsBecomeAPendingExit) {
  int status = InChild([] {
    InstallSignalHandlers();
    if (TakeExitSignal() != 0) _exit(1);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      raise(sig);
      if (TakeExitSignal() != sig) _exit(2);
      if (TakeExitSignal() != 0) _exit(3);
    }
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
