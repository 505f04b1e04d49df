// keldra's command line, before any terminal is taken over.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int code;
  std::string out;
};

// Runs keldra with the arguments and standard input from /dev/null; stderr
// is folded into the output when asked.
Outcome RunKeldra(const std::string& args, bool withStderr) {
  std::string command =
      std::string(KELDRA_PATH) + " " + args + " </dev/null" + (withStderr ? " 2>&1" : " 2>/dev/null");
  Outcome outcome{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
  int status = pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(CommandLine, HelpAndVersionPrintAndEnd) {
  Outcome help = RunKeldra("--help", false);
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: keldra"), std::string::npos);
  EXPECT_NE(help.out.find("--simulate"), std::string::npos);
  EXPECT_NE(help.out.find("[--trace FILE]"), std::string::npos);
  EXPECT_NE(help.out.find("\n  --trace FILE    append every CAT frame"), std::string::npos);
  Outcome version = RunKeldra("--version", false);
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "keldra 2.03\n");
}

// Runs keldra on a terminal of its own (a pty), standard error apart;
// what it drew on the terminal, what it said on standard error and its
// exit status. A program still running after five seconds is killed.
struct TerminalOutcome {
  int code = -1;
  std::string drawn;
  std::string said;
  bool modesKept = false;  // the terminal's modes afterwards as before
};

TerminalOutcome RunKeldraOnATerminal(const std::vector<std::string>& args) {
  TerminalOutcome outcome;
  int master = -1, slave = -1;
  int err[2];
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 || pipe(err) != 0) return outcome;
  termios before{};
  tcgetattr(slave, &before);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(KELDRA_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(KELDRA_PATH, argv.data());
    _exit(127);
  }
  close(err[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  char buffer[4096];
  // Read while it writes, so that it never waits on a full pty; a closed
  // standard error reads as nothing more.
  bool errOpen = true;
  for (;;) {
    pollfd fds[2] = {{master, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    poll(fds, 2, 20);
    std::string* into[2] = {&outcome.drawn, &outcome.said};
    bool readAny = false;
    for (int i = 0; i < 2; ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<size_t>(n));
        readAny = true;
      } else if (i == 1) {
        errOpen = false;
      }
    }
    if (readAny) continue;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) kill(pid, SIGKILL);
  }
  termios after{};
  tcgetattr(slave, &after);
  outcome.modesKept = before.c_iflag == after.c_iflag && before.c_oflag == after.c_oflag &&
                      before.c_cflag == after.c_cflag && before.c_lflag == after.c_lflag &&
                      std::equal(std::begin(before.c_cc), std::end(before.c_cc), std::begin(after.c_cc));
  close(master);
  close(slave);
  close(err[0]);
  return outcome;
}

// A trace file that cannot be written ends the program at once, before a
// port opens or the terminal is taken.
TEST(CommandLine, ATraceThatCannotBeCreatedEndsWithStatusOne) {
  const std::string dir = testing::TempDir() + "/keldra_trace_refused";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string said;
  };
  const Case cases[] = {
      {dir + "/no/such/trace.txt",
       "keldra: trace: cannot create " + dir + "/no/such/trace.txt: No such file or directory\n"},
      {dir, "keldra: trace: cannot append to " + dir + ": a directory\n"},
      {dir + "/fifo", "keldra: trace: cannot append to " + dir + "/fifo: a fifo\n"},
      {"/dev/null", "keldra: trace: cannot append to /dev/null: a device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TerminalOutcome outcome = RunKeldraOnATerminal({"--com1", "none", "--trace", c.path});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.said, c.said);
    EXPECT_EQ(outcome.drawn, "") << "the terminal is not touched";
  }
  std::filesystem::remove_all(dir);
}

// A port named on the command line that cannot serve as one ends the
// program at once, before the terminal is taken.
TEST(CommandLine, ANamedPortThatDoesNotOpenEndsWithStatusOne) {
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"--com1", "/dev/null"}, "keldra: COM1: /dev/null is not a serial device\n"},
      {{"--com2", "/nonexistent/ttyUSB9"}, "keldra: COM2: cannot open /nonexistent/ttyUSB9: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    TerminalOutcome outcome = RunKeldraOnATerminal(c.args);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.said, c.said);
    EXPECT_EQ(outcome.drawn, "") << "the terminal is not touched";
  }
}

TEST(CommandLine, BadOptionsAreRefusedWithTheUsage) {
  for (const char* args :
       {"--bogus", "--com1", "--com5 /dev/null", "extra", "--trace", "--trace=", "--trace --simulate",
        "--simulate --sim-signal", "--sim-signal 7.040,14.2x5", "--sim-signalx 7.040", "--leave-captured",
        "--save-memories", "--load-memories=", "--save-memories A.MEM --load-memories B.MEM",
        "--rigctld --load-memories A.MEM"}) {
    SCOPED_TRACE(args);
    Outcome stdoutOnly = RunKeldra(args, false);
    EXPECT_EQ(stdoutOnly.code, 2);
    EXPECT_EQ(stdoutOnly.out, "");  // nothing drawn, everything said on stderr
    Outcome both = RunKeldra(args, true);
    EXPECT_EQ(both.out.rfind("keldra: ", 0), 0u);
    EXPECT_NE(both.out.find("usage: keldra"), std::string::npos);
  }
}

// The memory jobs run on a terminal as without one: nothing drawn, the
// modes left alone, the end said on standard error only when it failed.
TEST(CommandLine, TheMemoryJobsLeaveTheTerminalAlone) {
  const std::string dir = testing::TempDir() + "/keldra_memory_jobs";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  TerminalOutcome saved = RunKeldraOnATerminal({"--simulate", "--save-memories", dir + "/ALL.MEM"});
  EXPECT_EQ(saved.code, 0) << saved.said;
  EXPECT_EQ(saved.drawn + saved.said, "");
  EXPECT_TRUE(saved.modesKept);
  EXPECT_TRUE(std::filesystem::exists(dir + "/ALL.MEM"));
  TerminalOutcome missing = RunKeldraOnATerminal({"--simulate", "--load-memories", dir + "/NONE.MEM"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.said, "keldra: " + dir + "/NONE.MEM not read: File not found\n");
  EXPECT_EQ(missing.drawn, "");
  EXPECT_TRUE(missing.modesKept);
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, NotATerminalIsRefused) {
  // The simulator's stations are a good option: the terminal is what is
  // missing.
  for (const char* args :
       {"--simulate", "--simulate --sim-signal 7.040,14.250", "--sim-signal=7.04 --simulate"}) {
    SCOPED_TRACE(args);
    Outcome outcome = RunKeldra(args, true);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "keldra: standard input and output must be a terminal\n");
  }
}

TEST(CommandLine, ABadStationListSaysWhichFrequency) {
  Outcome outcome = RunKeldra("--simulate --sim-signal 7.040,14.2x5", true);
  EXPECT_EQ(outcome.code, 2);
  EXPECT_EQ(outcome.out.rfind("keldra: --sim-signal: not a frequency in MHz: 14.2x5\n", 0), 0u)
      << outcome.out;
}

// Each bad value of the server's options is named with what is wrong with
// it, never as an unknown option.
TEST(CommandLine, TheServersOptionsSayWhatIsWrongWithTheirValue) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--rigctld [::1]:4532",
       "keldra: --rigctld: IPv6 addresses are not served; name an IPv4 address such as 127.0.0.1, not "
       "\"[::1]:4532\"\n"},
      {"--rigctld +4532", "keldra: --rigctld: the port must be a number from 1 to 65535, not \"+4532\"\n"},
      {"--rigctld -1", "keldra: --rigctld: the port must be a number from 1 to 65535, not \"-1\"\n"},
      {"--rigctld example:4532",
       "keldra: --rigctld: the address must be an IPv4 address such as 127.0.0.1, not \"example\"\n"},
      {"--rigctld=",
       "keldra: --rigctld: a value after \"=\" must be a PORT or ADDRESS:PORT; leave out \"=\" for "
       "127.0.0.1:4532\n"},
      {"--rigctld 4532 --rigctld 4533", "keldra: --rigctld is given twice; name one place to listen\n"},
      {"--rigctld-idle 0 --rigctld",
       "keldra: --rigctld-idle: the idle time must be a number of seconds from 1 to 86400, not \"0\"\n"},
      {"--rigctld-idle 60", "keldra: --rigctld-idle needs --rigctld\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome outcome = RunKeldra(c.args, true);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find("usage:")), c.says) << outcome.out;
  }
  // localhost is 127.0.0.1: the option is good, the terminal is what is
  // missing.
  for (const char* args : {"--simulate --rigctld localhost:4532", "--simulate --rigctld-idle 30 --rigctld"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunKeldra(args, true).out, "keldra: standard input and output must be a terminal\n");
  }
}

}  // namespace
