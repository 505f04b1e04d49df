// Safety of the station, end to end: a real keldra in a real terminal is
// signalled, stopped, sent to its shell, left by its terminal and by its
// radio, and must never leave the transmitter keyed, the terminal broken or
// a processor spinning. The lines are seen through the record the machine
// keeps when KELDRA_LINE_RECORD names a file (platform/line_record.h).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/testing/process_view.h"
#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::ChildOf;
using testing_session::CpuMs;
using testing_session::HaveTmux;
using testing_session::ProcessState;
using testing_session::PtyRadio;
using testing_session::ReadFile;
using testing_session::RecordedDtr;
using testing_session::RecordedRts;
using testing_session::ScratchDir;
using testing_session::Tmux;
using testing_session::WaitUntil;
using testing_session::WriteFile;

constexpr const char* kDropped = "COM1 RTS=0 DTR=0 signal";

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// keldra on the in-process simulator in a tmux window of its own, started
// by a script in a scratch directory that notes keldra's pid, its exit
// status and the terminal's modes (stty -g) before and after. Without job
// control the background program keeps the terminal's process group.
class Station {
 public:
  Station() = default;
  // The script outlives its window when it ignores SIGHUP.
  ~Station() {
    if (script > 0) kill(script, SIGKILL);
  }
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  // prelude: shell lines before keldra starts; environment: assignments
  // put before the command.
  void Start(const std::string& prelude = "", const std::string& environment = "") {
    WriteFile(dir / "run.sh", "cd " + dir.path() + "\n" + prelude + "\nstty -g > modes.before\n" +
                                  environment + " KELDRA_LINE_RECORD=" + (dir / "lines") + " " + KELDRA_PATH +
                                  " --simulate </dev/tty & echo $! > pid\nwait $!\necho $? > status\n"
                                  "stty -g > modes.after\necho DONE\nexec sleep 60\n");
    tmux.Start("sh " + (dir / "run.sh"));
    script = tmux.PanePid();
    WaitUntil([&] { return !ReadFile(dir / "pid").empty(); }, 10);
    pid = std::atoi(ReadFile(dir / "pid").c_str());
  }

  // Past the title screen and the capture, in the main loop.
  bool ReachMainLoop() {
    if (!tmux.WaitFor("K E L D R A")) return false;
    tmux.Keys("Space");
    // The configuration window's summary waits for its key.
    if (!tmux.WaitFor("errors detected")) return false;
    tmux.Keys("Space");
    return tmux.WaitFor("C A P T U R E D") && tmux.WaitFor("COMMAND >");
  }

  // Keys typed while the start-up restores the radio's setup are
  // discarded, so a key is typed again until what it does shows.
  bool Press(const std::string& key, const std::string& shows) {
    for (int tries = 0; tries < 5; ++tries) {
      tmux.Keys(key);
      if (tmux.WaitFor(shows, 1)) return true;
    }
    return false;
  }
  // Tab keys the transmitter.
  bool Transmit() {
    return Press("Tab", "<< TX CMD >>") && WaitUntil([&] { return RecordedRts(Record()) == 1; }, 2);
  }

  std::string Record() { return ReadFile(dir / "lines"); }
  // The exit status, once the script has it; -1 before.
  int Status() {
    std::string text = ReadFile(dir / "status");
    return text.empty() ? -1 : std::atoi(text.c_str());
  }
  bool WaitForStatus(double seconds) {
    return WaitUntil([&] { return Status() >= 0; }, seconds);
  }
  // The terminal's modes are what they were before keldra started.
  bool ModesRestored() {
    std::string before = ReadFile(dir / "modes.before");
    return !before.empty() && before == ReadFile(dir / "modes.after");
  }

  ScratchDir dir;
  Tmux tmux;
  pid_t script = -1;  // the shell of run.sh, at the end its sleep
  pid_t pid = -1;     // keldra
};

TEST(StationSafety, EveryEndingSignalDropsTheLinesAndRestoresTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  // One path serves every ending signal; these are a few of the less common
  // ones, any of which, missed, would leave the transmitter keyed and the
  // terminal raw.
  const int signals[] = {SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, SIGXCPU};
  std::vector<std::unique_ptr<Station>> stations;
  for (size_t i = 0; i < std::size(signals); ++i) {
    stations.push_back(std::make_unique<Station>());
    stations.back()->Start();
  }
  for (auto& station : stations) ASSERT_TRUE(station->ReachMainLoop());
  for (auto& station : stations) ASSERT_TRUE(station->Transmit());
  for (size_t i = 0; i < std::size(signals); ++i) ASSERT_EQ(kill(stations[i]->pid, signals[i]), 0);
  for (size_t i = 0; i < std::size(signals); ++i) {
    Station& station = *stations[i];
    SCOPED_TRACE(strsignal(signals[i]));
    ASSERT_TRUE(station.WaitForStatus(5));
    EXPECT_EQ(station.Status(), 128 + signals[i]);
    ASSERT_TRUE(station.tmux.WaitFor("DONE"));
    std::string record = station.Record();
    EXPECT_NE(record.find(kDropped), std::string::npos) << record;
    EXPECT_EQ(RecordedRts(record), 0);
    EXPECT_TRUE(station.ModesRestored());
    EXPECT_FALSE(station.tmux.AlternateOn());
  }
}

TEST(StationSafety, AProgramBusyAwayFromItsWaitsIsEndedWithinASecond) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Station station;
  // A configuration file of 100 GB (a hole): reading it keeps the program
  // away from every wait for minutes.
  {
    int fd = open((station.dir / "KELDRA.CFG").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{100} << 30), 0);
    close(fd);
  }
  station.Start();
  ASSERT_TRUE(station.tmux.WaitFor("K E L D R A"));
  station.tmux.Keys("Space");
  ASSERT_TRUE(WaitUntil([&] { return CpuMs(station.pid) > 300; }, 10)) << "reading";
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(station.pid, SIGTERM), 0);
  ASSERT_TRUE(station.WaitForStatus(5));
  double took = SecondsSince(start);
  EXPECT_EQ(station.Status(), 128 + SIGTERM);
  EXPECT_GT(took, 0.7);
  EXPECT_LT(took, 3.0);
  ASSERT_TRUE(station.tmux.WaitFor("DONE"));
  EXPECT_TRUE(station.ModesRestored());
  EXPECT_FALSE(station.tmux.AlternateOn());
}

// Stopped with the transmitter keyed, continued with fg: the lines went down
// for the stop, the terminal was the shell's meanwhile, and the program
// comes back in full, knowing its lines are low.
TEST(StationSafety, SuspendDropsTheLinesAndResumeRepaints) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir;
  Tmux tmux;
  // An interactive shell with job control (one that leaves the terminal's
  // modes alone when a job stops).
  tmux.Start("cd " + dir.path() + " && exec sh -i");
  ASSERT_TRUE(tmux.WaitFor("#") || tmux.WaitFor("$"));
  tmux.Keys("'stty -g > modes.before; KELDRA_LINE_RECORD=lines " + std::string(KELDRA_PATH) +
            " --simulate' Enter");
  ASSERT_TRUE(tmux.WaitFor("K E L D R A"));
  pid_t pid = ChildOf(tmux.PanePid());
  ASSERT_GT(pid, 0);
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("errors detected"));
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("C A P T U R E D") && tmux.WaitFor("COMMAND >"));
  const std::string record = dir / "lines";
  bool keyed = false;
  for (int tries = 0; tries < 5 && !keyed; ++tries) {
    tmux.Keys("Tab");
    keyed = tmux.WaitFor("<< TX CMD >>", 1);
  }
  ASSERT_TRUE(keyed);
  ASSERT_EQ(RecordedRts(ReadFile(record)), 1);

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(tmux.WaitFor("Stopped"));
  EXPECT_EQ(ProcessState(pid), 'T');
  EXPECT_NE(ReadFile(record).find(kDropped), std::string::npos);
  EXPECT_EQ(RecordedRts(ReadFile(record)), 0);
  EXPECT_FALSE(tmux.AlternateOn());
  tmux.Keys("'stty -g > modes.stopped' Enter");
  ASSERT_TRUE(WaitUntil([&] { return !ReadFile(dir / "modes.stopped").empty(); }, 5));
  EXPECT_EQ(ReadFile(dir / "modes.stopped"), ReadFile(dir / "modes.before"));

  tmux.Keys("fg Enter");
  ASSERT_TRUE(WaitUntil([&] { return tmux.AlternateOn(); }, 5));
  ASSERT_TRUE(tmux.WaitFor("COMMAND >"));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("Initiating CAT Control Signal"), std::string::npos) << "repainted whole:\n"
                                                                             << screen;
  EXPECT_NE(screen.find("Local"), std::string::npos);
  EXPECT_NE(screen.find("FT980"), std::string::npos);
  EXPECT_EQ(screen.find("TX CMD"), std::string::npos) << "the program knows RTS is low";
  EXPECT_EQ(screen.find("\xE2\x86\x91RTS"), std::string::npos);
  // It reacts to keys again: one Tab keys the transmitter.
  tmux.Keys("Tab");
  ASSERT_TRUE(tmux.WaitFor("<< TX CMD >>"));
  EXPECT_TRUE(WaitUntil([&] { return RecordedRts(ReadFile(record)) == 1; }, 2));
  tmux.Keys("M-x");
  ASSERT_TRUE(tmux.WaitFor("Exit Options"));
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitUntil([&] { return ProcessState(pid) == 0; }, 10));
  // The stop ended the command line; the shell has the status of the job.
  tmux.Keys("'echo EXIT=$?; stty -g > modes.after' Enter");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0"));
  EXPECT_EQ(RecordedRts(ReadFile(record)), 0);
  ASSERT_TRUE(WaitUntil([&] { return !ReadFile(dir / "modes.after").empty(); }, 5));
  EXPECT_EQ(ReadFile(dir / "modes.after"), ReadFile(dir / "modes.before"));
}

// Alt-X then X: the shell runs with RTS and DTR down and the indicators
// follow when the program comes back; a SIGTERM during the shell ends the
// program at once, its shell with it.
TEST(StationSafety, ShellEscapeRunsWithTheLinesDown) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Station station;
  const std::string& dir = station.dir.path();
  // The shell notes the line record as it finds it; the second time it
  // stays.
  WriteFile(station.dir / "shell.sh",
            "#!/bin/sh\ncp " + dir + "/lines " + dir + "/lines.during\n" + "if [ -e " + dir +
                "/second ]; then echo $$ > " + dir + "/shell.pid; exec sleep 30; fi\ntouch " + dir +
                "/second\n",
            true);
  station.Start("", "COMSPEC=" + (station.dir / "shell.sh"));
  ASSERT_TRUE(station.ReachMainLoop());
  ASSERT_TRUE(station.Transmit());
  station.tmux.Keys("BTab");  // Shift-Tab raises DTR
  ASSERT_TRUE(WaitUntil([&] { return RecordedDtr(station.Record()) == 1; }, 2));
  ASSERT_TRUE(
      station.tmux.WaitFor("\xE2\x86\x91"
                           "DTR"));

  station.tmux.Keys("M-x");
  ASSERT_TRUE(station.tmux.WaitFor("Exit Options"));
  station.tmux.Keys("x");
  ASSERT_TRUE(WaitUntil([&] { return access((station.dir / "second").c_str(), F_OK) == 0; }, 5));
  std::string during = ReadFile(station.dir / "lines.during");
  EXPECT_EQ(RecordedRts(during), 0) << during;
  EXPECT_EQ(RecordedDtr(during), 0) << during;
  // Back in the program: the radio still captured, the indicators gone.
  ASSERT_TRUE(station.tmux.WaitFor(
      [](const std::string& shown) { return shown.find("TX CMD") == std::string::npos; }, 2));
  std::string screen = station.tmux.Screen();
  EXPECT_EQ(screen.find("\xE2\x86\x91RTS"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("\xE2\x86\x91"
                        "DTR"),
            std::string::npos)
      << screen;

  // Keyed again, into the shell again, and a SIGTERM while it runs.
  ASSERT_TRUE(station.Transmit());
  station.tmux.Keys("M-x");
  ASSERT_TRUE(station.tmux.WaitFor("Exit Options"));
  station.tmux.Keys("x");
  ASSERT_TRUE(WaitUntil([&] { return !ReadFile(station.dir / "shell.pid").empty(); }, 5));
  EXPECT_EQ(RecordedRts(ReadFile(station.dir / "lines.during")), 0);
  pid_t shell = std::atoi(ReadFile(station.dir / "shell.pid").c_str());
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(station.pid, SIGTERM), 0);
  ASSERT_TRUE(station.WaitForStatus(5));
  EXPECT_LT(SecondsSince(start), 1.0) << "ended with its shell, before the deadline";
  EXPECT_EQ(station.Status(), 128 + SIGTERM);
  EXPECT_EQ(ProcessState(shell), 0) << "the shell was hung up";
  EXPECT_NE(station.Record().find(kDropped), std::string::npos);
  ASSERT_TRUE(station.tmux.WaitFor("DONE"));
  EXPECT_TRUE(station.ModesRestored());
}

// An interactive shell takes the terminal's foreground for itself; killed,
// it cannot hand it back, and the program takes it back itself instead of
// being stopped by the terminal when it sets its modes again.
TEST(StationSafety, AShellKilledHoldingTheTerminalLeavesTheProgramRunning) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  if (system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  Station station;
  WriteFile(station.dir / "shell.sh",
            "#!/bin/sh\necho $$ > " + (station.dir / "shell.pid") + "\nexec bash --norc --noprofile -i\n",
            true);
  station.Start("", "COMSPEC=" + (station.dir / "shell.sh"));
  ASSERT_TRUE(station.ReachMainLoop());
  ASSERT_TRUE(station.Press("M-x", "Exit Options"));
  station.tmux.Keys("x");
  ASSERT_TRUE(WaitUntil([&] { return !ReadFile(station.dir / "shell.pid").empty(); }, 5));
  ASSERT_TRUE(station.tmux.WaitFor("bash"));
  pid_t shell = std::atoi(ReadFile(station.dir / "shell.pid").c_str());
  ASSERT_EQ(kill(shell, SIGKILL), 0);
  ASSERT_TRUE(WaitUntil([&] { return station.tmux.AlternateOn(); }, 5)) << station.tmux.Screen();
  ASSERT_TRUE(station.tmux.WaitFor("COMMAND >"));
  EXPECT_NE(ProcessState(station.pid), 'T');
  EXPECT_TRUE(station.Transmit()) << "keys reach the program again";
  station.tmux.Keys("M-x");
  ASSERT_TRUE(station.tmux.WaitFor("Exit Options"));
  station.tmux.Keys("Enter");
  ASSERT_TRUE(station.WaitForStatus(10));
  EXPECT_EQ(station.Status(), 0);
  ASSERT_TRUE(station.tmux.WaitFor("DONE"));
  EXPECT_TRUE(station.ModesRestored());
}

// The window closes while its shell ignores SIGHUP: keldra gets no signal,
// only a terminal that is gone, and ends as a hang-up would end it.
TEST(StationSafety, ATerminalGoneWithoutASighupIsAHangUp) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Station station;
  station.Start("trap '' HUP");
  ASSERT_TRUE(station.ReachMainLoop());
  ASSERT_TRUE(station.Transmit());
  auto start = std::chrono::steady_clock::now();
  station.tmux.Kill();
  ASSERT_TRUE(station.WaitForStatus(5));
  EXPECT_LT(SecondsSince(start), 2.0);
  EXPECT_EQ(station.Status(), 128 + SIGHUP);
  EXPECT_EQ(ProcessState(station.pid), 0);
  std::string record = station.Record();
  EXPECT_NE(record.find(kDropped), std::string::npos) << record;
  EXPECT_EQ(RecordedRts(record), 0);
}

// The simulator behind the pty is killed: the line reports hang-up for good.
// Idling costs nothing, and the next exchange fails as a silent radio's.
TEST(StationSafety, ASerialLineWhoseFarEndIsGoneCostsNoTime) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  PtyRadio radio(FT980SIM_PATH);
  ASSERT_FALSE(radio.path().empty());
  ScratchDir dir;
  WriteFile(dir / "run.sh", std::string(KELDRA_PATH) + " --com1 " + radio.path() + " </dev/tty & echo $! > " +
                                (dir / "pid") + "\nwait $!\nsleep 60\n");
  Tmux tmux;
  tmux.Start("sh " + (dir / "run.sh"));
  ASSERT_TRUE(tmux.WaitFor("K E L D R A"));
  pid_t pid = std::atoi(ReadFile(dir / "pid").c_str());
  ASSERT_GT(pid, 0);
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("errors detected"));
  tmux.Keys("Space");
  ASSERT_TRUE(tmux.WaitFor("C A P T U R E D") && tmux.WaitFor("COMMAND >"));

  radio.Kill(SIGKILL);
  long cpuBefore = CpuMs(pid);
  // Three seconds of idling, cut short by a program that spins.
  EXPECT_FALSE(WaitUntil([&] { return CpuMs(pid) - cpuBefore >= 300; }, 3))
      << "300 ms of CPU in 3 s of idling";
  tmux.Keys("Tab");  // keyed, and the frequency sent again: an exchange with nobody
  ASSERT_TRUE(tmux.WaitFor("COMMUNICATION FAILED", 15));
  EXPECT_LT(CpuMs(pid) - cpuBefore, 600) << "ms of CPU including the failed exchange";
}

}  // namespace
