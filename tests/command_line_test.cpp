// keldra's command line, before any terminal is taken over.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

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
  Outcome version = RunKeldra("--version", false);
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "keldra 2.03\n");
}

TEST(CommandLine, BadOptionsAreRefusedWithTheUsage) {
  for (const char* args : {"--bogus", "--com1", "--com5 /dev/null", "extra", "--simulate --sim-signal",
                           "--sim-signal 7.040,14.2x5", "--sim-signalx 7.040"}) {
    SCOPED_TRACE(args);
    Outcome stdoutOnly = RunKeldra(args, false);
    EXPECT_EQ(stdoutOnly.code, 2);
    EXPECT_EQ(stdoutOnly.out, "");  // nothing drawn, everything said on stderr
    Outcome both = RunKeldra(args, true);
    EXPECT_EQ(both.out.rfind("keldra: ", 0), 0u);
    EXPECT_NE(both.out.find("usage: keldra"), std::string::npos);
  }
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

}  // namespace
