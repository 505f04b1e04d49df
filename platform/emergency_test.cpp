#include "platform/emergency.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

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
    // The registration is a global that outlives the fixture, so it goes before the descriptor it
    // names is closed and its number can be reused.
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

  // Reading consumes the bytes, so a later call sees just what was written since. An empty result
  // means 50 ms passed in silence.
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
      // The crash tests die by default action, which could otherwise leave core files.
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      body();
      // Skips the exit handlers and buffered output inherited from the test program; status 0
      // means body returned.
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  // A child that is told to end and then never reaches a wait: how it
  // ended, whether it was still running after the signals, and the
  // deadline standing then (seconds left on the alarm).
  struct BusyEnd {
    int status = 0;
    bool ranOn = false;
    double deadline = 0;
  };
  template <typename Body>
  BusyEnd EndWhileBusy(Body raiseSignals) {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    BusyEnd end;
    end.status = InChild([&] {
      close(report[0]);
      raiseSignals();
      itimerval left{};
      getitimer(ITIMER_REAL, &left);
      const double deadline = static_cast<double>(left.it_value.tv_sec) + left.it_value.tv_usec / 1e6;
      (void)!write(report[1], &deadline, sizeof deadline);
      // Busy, never waiting; the guard only ends a child nothing ended.
      for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
           std::chrono::steady_clock::now() < until;) {
      }
      _exit(0);
    });
    close(report[1]);
    end.ranOn = read(report[0], &end.deadline, sizeof end.deadline) == sizeof end.deadline;
    close(report[0]);
    return end;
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
  // With the terminal's descriptor at -1 the restore returns before writing or changing modes, so
  // the slave stays raw.
  EmergencyRestore();
  EXPECT_FALSE(IsCooked());
  EXPECT_EQ(ReadMaster(), "");
}

TEST_F(EmergencyTest, CrashSignalRestoresTheTerminalAndStillKills) {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGSYS, SIGTRAP}) {
    SCOPED_TRACE(sig);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &cooked_), 0);
    int status = InChild([&] {
      InstallSignalHandlers();
      RegisterTerminal(slave_, cooked_, "<reset>");
      RegisterSerialFd(slave_);
      tcsetattr(slave_, TCSANOW, &raw_);
      raise(sig);
    });
    // A handler that merely returned would let the child reach its normal exit, which counts as
    // exited, not signaled.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_TRUE(IsCooked());
    EXPECT_EQ(ReadMaster(), "<reset>");
  }
}

// Every signal whose default action ends the process.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,  SIGPIPE,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
  // The real-time bounds are run-time values in glibc, so they cannot stand in a constant list.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

TEST_F(EmergencyTest, EveryEndingSignalDropsTheLinesAndBecomesAPendingExit) {
  int record[2];
  ASSERT_EQ(pipe(record), 0);
  for (int sig : EndingSignals()) {
    SCOPED_TRACE(sig);
    // The exit code names the failed check: 1 an exit pending too early, 2 none pending after the
    // signal, 3 the wrong signal, 4 the signal given twice.
    int status = InChild([&] {
      InstallSignalHandlers();
      RegisterLineRecord(record[1], "dropped\n");
      if (ExitRequested() || TakeExitSignal() != 0) _exit(1);
      raise(sig);
      if (!ExitRequested()) _exit(2);
      if (TakeExitSignal() != sig) _exit(3);
      if (TakeExitSignal() != 0) _exit(4);  // given once
      _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    char got[16] = {};
    // The text is 8 bytes and the buffer holds 16, so a second drop would show as a longer read,
    // and the zero fill ends the string.
    EXPECT_EQ(read(record[0], got, sizeof got), 8);
    EXPECT_STREQ(got, "dropped\n") << "the lines drop at the signal, not at the next wait";
  }
  close(record[0]);
  close(record[1]);
}

TEST_F(EmergencyTest, AProgramThatReachesNoWaitIsEndedAfterASecond) {
  BusyEnd end = EndWhileBusy([&] {
    InstallSignalHandlers();
    RegisterTerminal(slave_, cooked_, "<reset>");
    tcsetattr(slave_, TCSANOW, &raw_);
    raise(SIGTERM);
  });
  // It ran on with a second's deadline standing, and the deadline ended it
  // (the busy child would end by itself with 0).
  ASSERT_TRUE(end.ranOn);
  EXPECT_GT(end.deadline, 0.5);
  EXPECT_LE(end.deadline, 1.0);
  ASSERT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(WEXITSTATUS(end.status), 128 + SIGTERM);
  EXPECT_TRUE(IsCooked());
  EXPECT_EQ(ReadMaster(), "<reset>");
}

TEST_F(EmergencyTest, ASecondSignalEndsAtOnceWithTheFirstOnesStatus) {
  BusyEnd end = EndWhileBusy([&] {
    InstallSignalHandlers();
    RegisterTerminal(slave_, cooked_, "<reset>");
    tcsetattr(slave_, TCSANOW, &raw_);
    raise(SIGUSR1);
    raise(SIGINT);
  });
  // Ended within the second signal: it never ran on to wait for the deadline.
  EXPECT_FALSE(end.ranOn);
  ASSERT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(WEXITSTATUS(end.status), 128 + SIGUSR1);
  EXPECT_TRUE(IsCooked());
  EXPECT_EQ(ReadMaster(), "<reset>");
}

TEST_F(EmergencyTest, AStopDropsTheLinesAndGivesTheTerminalBack) {
  int record[2], ready[2];
  ASSERT_EQ(pipe(record), 0);
  ASSERT_EQ(pipe(ready), 0);
  // Forks directly because InChild returns only once the child has ended, while here the parent
  // must act on a living one.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A process group of its own with the test as its parent: not orphaned,
    // so the stop is not discarded.
    setpgid(0, 0);
    InstallSignalHandlers();
    RegisterLineRecord(record[1], "dropped\n");
    RegisterTerminal(slave_, cooked_, "<reset>");
    tcsetattr(slave_, TCSANOW, &raw_);
    // Sent last, so the parent's SIGTSTP cannot arrive before the handlers, the records and raw
    // mode are in place.
    if (write(ready[1], "r", 1) != 1) _exit(1);
    while (Suspensions() == 0) pause();
    _exit(Suspensions() == 1 && Continuations() >= 1 && !ExitRequested() ? 0 : 2);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_FALSE(IsCooked());
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  int status = 0;
  // WUNTRACED reports the stop itself. The child stays stopped during the checks that follow, so
  // they see what the handler did before stopping.
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  EXPECT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_TRUE(IsCooked());
  EXPECT_EQ(ReadMaster(), "<reset>");
  char got[16] = {};
  EXPECT_EQ(read(record[0], got, sizeof got), 8);
  EXPECT_STREQ(got, "dropped\n");
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {record[0], record[1], ready[0], ready[1]}) close(fd);
}

}  // namespace
}  // namespace platform
