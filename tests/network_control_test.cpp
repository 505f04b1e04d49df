// The network server end to end: a real keldra on its simulator in a real
// terminal, driven by Hamlib's own clients over 127.0.0.1 (rigctl -m 2, the
// NET rigctl model, and a digital-mode program's work through Hamlib's
// Python library), the screen, the CAT trace and the line record
// following; and a port already in use refused at start-up.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/testing/loopback_client.h"
#include "tests/testing/process_view.h"
#include "tests/testing/terminal_harness.h"

namespace {

using testing_session::HaveTmux;
using testing_session::ReadFile;
using testing_session::RecordedRts;
using testing_session::ScratchDir;
using testing_session::Tmux;
using testing_session::WaitUntil;
using testing_session::WriteFile;

bool HaveRigctl() {
  return std::system("command -v rigctl >/dev/null 2>&1") == 0;
}

// Hamlib's Python library for the system's own python (python3-hamlib).
bool HavePythonHamlib() {
  return std::system("/usr/bin/python3 -c 'import Hamlib' >/dev/null 2>&1") == 0;
}

// A socket listening on 127.0.0.1 at a port the system picked.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 1) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~LoopbackListener() { Close(); }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  uint16_t port() const { return port_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// A port of 127.0.0.1 that nothing listens on now.
uint16_t FreePort() {
  LoopbackListener probe;
  return probe.port();
}

// What a command prints on standard output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " </dev/null 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// keldra --simulate --rigctld PORT in a tmux window of its own, in a
// scratch directory, its lines recorded and its CAT frames traced; the
// script notes its exit status.
class ServingStation {
 public:
  // environment: assignments put before the command.
  void Start(uint16_t port, const std::string& environment = "") {
    port_ = std::to_string(port);
    WriteFile(dir / "run.sh", "cd " + dir.path() + "\n" + environment + " KELDRA_LINE_RECORD=" +
                                  (dir / "lines") + " " + KELDRA_PATH + " --simulate --rigctld " + port_ +
                                  " --trace " + (dir / "trace") + "\necho status=$?\nexec sleep 60\n");
    tmux.Start("sh " + (dir / "run.sh"));
  }
  // Past the title screen and the summary, which names the server, into
  // the main loop.
  bool ReachMainLoop() {
    if (!tmux.WaitFor("K E L D R A")) return false;
    tmux.Keys("Space");
    if (!tmux.WaitFor("Network control on 127.0.0.1:" + port_) || !tmux.WaitFor("errors detected"))
      return false;
    tmux.Keys("Space");
    if (!tmux.WaitFor("C A P T U R E D") || !tmux.WaitFor("COMMAND >")) return false;
    // Sets are refused until the start-up has put the radio back as it
    // found it and the main loop runs: a set that prints nothing worked.
    return WaitUntil([&] { return Rigctl("V VFOA").empty(); }, 10);
  }
  // Without the client's own cache every get is keldra's answer, not the
  // echo of the client's last set (a mode set with pass band 0 would read
  // back as 0). keldra serves the VFO mode: rigctl wants the VFO word
  // before each command's arguments (currVFO: the one in use).
  std::string Rigctl(const std::string& commands) {
    return Output("rigctl -m 2 -C cache_timeout=0 -r 127.0.0.1:" + port_ + " " + commands);
  }
  const std::string& port() const { return port_; }

  uint16_t portNumber() const { return static_cast<uint16_t>(std::atoi(port_.c_str())); }

  ScratchDir dir;
  Tmux tmux;

 private:
  std::string port_;
};

TEST(NetworkControl, HamlibsClientSetsAndReadsTheRadioAndTheScreenFollows) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  if (!HaveRigctl()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  ServingStation station;
  station.Start(FreePort());
  ASSERT_TRUE(station.ReachMainLoop()) << station.tmux.Screen();

  EXPECT_EQ(station.Rigctl("F currVFO 7050000 f currVFO M currVFO LSB 0 m currVFO V VFOB v T currVFO 1 "
                           "t currVFO T currVFO 0"),
            "7050000\nLSB\n2400\nVFOB\n1\n");
  // On the GEN VFO now, receiving.
  EXPECT_TRUE(station.tmux.WaitFor("Vfo > GEN", 5)) << station.tmux.Screen();
  EXPECT_TRUE(station.tmux.WaitFor("COMMAND >", 5));
  // The HAM VFO kept what the client set.
  EXPECT_EQ(station.Rigctl("V VFOA f currVFO m currVFO"), "7050000\nLSB\n2400\n");
  EXPECT_TRUE(station.tmux.WaitFor(
      [](const std::string& screen) {
        return screen.find(" 7.050.000        Vfo > HAM") != std::string::npos &&
               screen.find("Mode> LSB") != std::string::npos;
      },
      5))
      << station.tmux.Screen();
  // RTS went up and down again with the client's PTT.
  const std::string record = ReadFile(station.dir / "lines");
  EXPECT_NE(record.find("COM1 RTS=1"), std::string::npos) << record;
  EXPECT_EQ(RecordedRts(record), 0) << record;
}

// What a digital-mode program does at its start, on a band change, for its
// "Rig" split and for a "Fake It" over, through Hamlib's own library, with
// the operator's clarifier off and on: every step answers as the client
// wants it, the radio is never switched to another VFO or a memory, RTS
// went up and down again, and the radio ends on 14.074 MHz USB on the HAM
// VFO with the clarifier as the operator had it.
TEST(NetworkControl, ADigitalModeProgramWorksTheStationThroughHamlib) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  if (!HavePythonHamlib()) GTEST_SKIP() << "Hamlib for python3 (python3-hamlib) is not installed";
  ServingStation station;
  station.Start(FreePort());
  ASSERT_TRUE(station.ReachMainLoop()) << station.tmux.Screen();
  for (const bool clarifier : {false, true}) {
    SCOPED_TRACE(clarifier ? "clarifier on" : "clarifier off");
    const std::string out = Output(std::string("/usr/bin/python3 ") + DIGITAL_MODE_CLIENT_PATH + " " +
                                   station.port() + (clarifier ? " --clarifier" : "") + " 2>&1");
    EXPECT_NE(out.find("every step held"), std::string::npos) << out;
    const std::string trace = ReadFile(station.dir / "trace");
    EXPECT_NE(trace.find("CmdSetFrequency"), std::string::npos);
    EXPECT_EQ(trace.find("CmdSelect"), std::string::npos) << trace;
    const std::string record = ReadFile(station.dir / "lines");
    EXPECT_NE(record.find("COM1 RTS=1"), std::string::npos) << record;
    EXPECT_EQ(RecordedRts(record), 0) << record;
    EXPECT_TRUE(station.tmux.WaitFor(
        [&](const std::string& screen) {
          // The operating frequency shows clarified.
          const char* shown = clarifier ? " 14.074.500        Vfo > HAM" : " 14.074.000        Vfo > HAM";
          return screen.find(shown) != std::string::npos && screen.find("Mode> USB") != std::string::npos &&
                 (screen.find("RIT Rx> +  500 Hz") != std::string::npos) == clarifier;
        },
        5))
        << station.tmux.Screen();
  }
}

// The operator goes to the shell (Alt-X, then X) and a client keys while
// it runs: the client hears nothing until the operator types exit, then
// RPRT -9, and the transmitter never goes up, then or later.
TEST(NetworkControl, AKeyingSentWhileTheShellRunsIsRefusedWhenItEnds) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  if (!HaveRigctl()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  ServingStation station;
  station.Start(FreePort(), "COMSPEC=/bin/sh");
  ASSERT_TRUE(station.ReachMainLoop()) << station.tmux.Screen();
  station.tmux.Keys("M-x");
  ASSERT_TRUE(station.tmux.WaitFor("Exit Options")) << station.tmux.Screen();
  station.tmux.Keys("x");
  ASSERT_TRUE(station.tmux.WaitFor("type EXIT to return")) << station.tmux.Screen();

  testing_session::LoopbackClient client(station.portNumber());
  ASSERT_TRUE(client.connected());
  client.Send("T 1\n");
  EXPECT_EQ(client.Receive(500), "") << "nobody answers while the shell runs";
  station.tmux.Keys("exit Enter");
  std::string answer;
  for (int turn = 0; turn < 50 && answer.find('\n') == std::string::npos && !client.eof; ++turn)
    answer += client.Receive(100);
  EXPECT_EQ(answer, "RPRT -9\n");
  ASSERT_TRUE(station.tmux.WaitFor("COMMAND >", 5)) << station.tmux.Screen();
  // Served again afterwards; the transmitter never went up.
  EXPECT_EQ(station.Rigctl("t currVFO"), "0\n");
  const std::string record = ReadFile(station.dir / "lines");
  EXPECT_EQ(record.find("COM1 RTS=1"), std::string::npos) << record;
}

TEST(NetworkControl, APortInUseEndsTheStartWithTheReason) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  LoopbackListener taken;
  ASSERT_GT(taken.port(), 0);
  ServingStation station;
  station.Start(taken.port());
  EXPECT_TRUE(station.tmux.WaitFor("status=1")) << station.tmux.Screen();
  EXPECT_NE(station.tmux.Screen().find("keldra: --rigctld: cannot listen on 127.0.0.1:" +
                                       std::to_string(taken.port()) + ": the port is already in use"),
            std::string::npos)
      << station.tmux.Screen();
}

}  // namespace
