// keldra as a network radio-control server, against ft980sim --pty at 4800
// baud: a set-frequency's wall time over the wire time of its exchange
// (frame, echo, confirmation and a 5-byte reply: 20 bytes of 11 bits),
// through a plain protocol client and through Hamlib's own (rigctl -m 2);
// Hamlib's FT-980 backend (rigctl -m 1031) setting the frequency of a
// simulator of its own, in the same run; the server's own CPU time for a
// command that needs no exchange; a set-mode's wall time over its
// exchange's (37 bytes), and against Hamlib's backend; and a digital-mode
// program's poll (the VFO, split, frequency, mode and PTT, once a second)
// through keldra and through Hamlib's own rigctld on the FT-980 backend
// (rigctld -m 1031) on a second simulator, each cycle's time against the
// second it must fit in.
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/bench_processes.h"
#include "bench/protocol_client.h"

namespace {

using bench::Client;
using bench::Drain;
using bench::EndsInReport;
using bench::FreePort;
using Clock = std::chrono::steady_clock;

constexpr double kWireSetFrequencyS = 20 * 11 / 4800.0;
// Frame, echo, confirmation and the 22-byte reply of a mode command.
constexpr double kWireSetModeS = (15 + 22) * 11 / 4800.0;
constexpr const char* kFrequencies[] = {"7050000", "7060000"};
constexpr const char* kModes[] = {"LSB 0", "USB 0"};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// rigctl with the commands on its standard input: the seconds it took,
// open and close included. Against a server in VFO mode rigctl wants the
// VFO word before the arguments.
double RigctlSeconds(const std::string& arguments, const std::string& set, int sets,
                     const std::string& vfoWord) {
  std::string input;
  for (int i = 0; i < sets; ++i)
    input += set + " " + vfoWord + (set == "M" ? kModes[i % 2] : kFrequencies[i % 2]) + "\n";
  const std::string command = "printf '" + input + "' | rigctl " + arguments + " - >/dev/null 2>&1";
  // rigctl's open reads what the server has: every run finds an image
  // older than a second, so that the opens cost the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return SecondsSince(start);
}

// The seconds one set takes through rigctl: the run with more sets less
// the run with fewer, over the difference. Both runs open the rig, so
// rigctl's own open (which depends on the state of the radio it finds)
// cancels out; a run without sets would not open it the same way.
double RigctlSetSeconds(const std::string& arguments, const std::string& set, int fewer, int more,
                        const std::string& vfoWord = "") {
  const double few = RigctlSeconds(arguments, set, fewer, vfoWord);
  const double many = RigctlSeconds(arguments, set, more, vfoWord);
  if (few < 0 || many < 0) return -1;
  return (many - few) / (more - fewer);
}

// One line of the poll and the lines of its answer.
struct PollLine {
  const char* line;
  int lines;
};
// A digital-mode program's poll through Hamlib's NET rigctl: with a server
// in VFO mode (keldra) each get names the VFO; without (rigctld on its
// own) none.
constexpr PollLine kVfoModePoll[] = {{"v", 1}, {"s VFOA", 2}, {"f VFOA", 1}, {"m VFOA", 2}, {"t VFOA", 1}};
constexpr PollLine kPlainPoll[] = {{"v", 1}, {"s", 2}, {"f", 1}, {"m", 2}, {"t", 1}};

struct PollFigures {
  std::vector<double> cycleMs;
  int failed = 0;  // answers that were an error, or none
};

// Polls once a second, each cycle started on its second (or at once when
// the last ran over it).
template <size_t N>
PollFigures PollOnceASecond(Client& client, const PollLine (&poll)[N], int cycles) {
  PollFigures figures;
  const auto first = Clock::now();
  for (int cycle = 0; cycle < cycles; ++cycle) {
    std::this_thread::sleep_until(first + std::chrono::seconds(cycle));
    const auto start = Clock::now();
    for (const PollLine& line : poll) {
      const std::string answer = client.Ask(line.line, line.lines);
      figures.failed += answer.empty() || EndsInReport(answer);
    }
    figures.cycleMs.push_back(SecondsSince(start) * 1e3);
  }
  return figures;
}

void PrintPoll(const char* through, PollFigures figures) {
  std::vector<double>& ms = figures.cycleMs;
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const auto over = std::count_if(ms.begin(), ms.end(), [](double t) { return t > 1000; });
  std::printf(
      "poll cycle (v s f m t) once a second, %s: median %.0f ms, max %.0f ms, %ld of %zu cycles over the "
      "second, %d answers failed\n",
      through, ms[ms.size() / 2], ms.back(), static_cast<long>(over), ms.size(), figures.failed);
}

// Hamlib's rigctld on its FT-980 backend, serving the simulator on the
// port; its pid, -1 when it could not start.
pid_t StartHamlibRigctld(const std::string& pty, const std::string& port) {
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("rigctld", "rigctld", "-m", "1031", "-r", pty.c_str(), "-s", "4800", "-t", port.c_str(), "-C",
           "ptt_type=None", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace

int main() {
  pid_t keldraSim = -1;
  const std::string keldraPty = bench::StartSimulatorPty(keldraSim);
  const std::string port = std::to_string(FreePort());
  int master = -1;
  const pid_t keldra =
      bench::StartKeldraInPty(master, {"--com1", keldraPty.c_str(), "--rigctld", port.c_str()});
  if (keldraPty.empty() || keldra < 0) return 1;
  int status = 1;
  {
    Drain drain(master);
    // The title screen's key, then the configuration summary's.
    for (int key = 0; key < 2; ++key) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      if (write(master, " ", 1) != 1) return 1;
    }
    Client client(static_cast<uint16_t>(std::stoi(port)));
    // Sets work once the start-up has put the radio back.
    const auto start = Clock::now();
    while (client.connected() && client.Ask("V VFOA") != "RPRT 0\n" && SecondsSince(start) < 20) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!client.connected() || SecondsSince(start) >= 20) {
      std::printf("keldra did not serve sets\n");
    } else {
      constexpr int kSets = 20;
      const auto setsStart = Clock::now();
      bool ok = true;
      for (int i = 0; i < kSets; ++i)
        ok = ok && client.Ask(std::string("F ") + kFrequencies[i % 2]) == "RPRT 0\n";
      const double perSet = SecondsSince(setsStart) / kSets;
      std::printf(
          "set frequency, protocol client -> keldra -> ft980sim --pty: %.1f ms, %.3f x its wire time "
          "%.1f ms (goal <= 1.05)%s\n",
          perSet * 1e3, perSet / kWireSetFrequencyS, kWireSetFrequencyS * 1e3, ok ? "" : " (refusals!)");

      // Gets from a fresh image: the server's own work, no exchange.
      constexpr int kGets = 300;
      client.Ask("f");
      const double cpuBefore = bench::CpuSeconds(keldra);
      const auto getsStart = Clock::now();
      for (int i = 0; i < kGets; ++i) client.Ask("f");
      const double getsTook = SecondsSince(getsStart);
      const double cpu = bench::CpuSeconds(keldra) - cpuBefore;
      std::printf("server CPU per command (get_freq from the image): %.3f ms (goal < 0.1), %.3f ms wall%s\n",
                  cpu / kGets * 1e3, getsTook / kGets * 1e3, getsTook < 1.0 ? "" : " (the image aged)");

      const std::string net = "-m 2 -r 127.0.0.1:" + port;
      const double viaKeldra = RigctlSetSeconds(net, "F", 2, 12, "currVFO ");
      std::printf("set frequency, rigctl -m 2 -> keldra -> ft980sim --pty: %.1f ms, %.3f x its wire time\n",
                  viaKeldra * 1e3, viaKeldra / kWireSetFrequencyS);

      constexpr int kPollCycles = 20;
      PrintPoll("NET rigctl's lines -> keldra -> ft980sim --pty",
                PollOnceASecond(client, kVfoModePoll, kPollCycles));

      pid_t hamlibSim = -1;
      const std::string hamlibPty = bench::StartSimulatorPty(hamlibSim);
      const std::string hamlib = "-m 1031 -r " + hamlibPty + " -s 4800 -C ptt_type=None";
      const double direct = RigctlSetSeconds(hamlib, "F", 2, 6);
      std::printf("set frequency, rigctl -m 1031 (Hamlib's FT-980 backend) -> ft980sim --pty: %.1f ms\n",
                  direct * 1e3);
      if (viaKeldra > 0 && direct > 0) {
        std::printf("keldra's server is %.1f x faster than Hamlib's FT-980 backend (goal >= 15)\n",
                    direct / viaKeldra);
      }

      // Set-mode: the mode exchange (a 22-byte reply) is all a client's M
      // needs, as the operator's typed mode sends it.
      constexpr int kModeSets = 10;
      const auto modesStart = Clock::now();
      bool modesOk = true;
      for (int i = 0; i < kModeSets; ++i) modesOk = client.Ask(std::string("M ") + kModes[i % 2]) == "RPRT 0\n" && modesOk;
      const double perMode = SecondsSince(modesStart) / kModeSets;
      std::printf(
          "set mode, protocol client -> keldra -> ft980sim --pty: %.1f ms, %.3f x its wire time %.1f ms "
          "(goal <= 1.05)%s\n",
          perMode * 1e3, perMode / kWireSetModeS, kWireSetModeS * 1e3, modesOk ? "" : " (refusals!)");
      const double modeViaKeldra = RigctlSetSeconds(net, "M", 2, 12, "currVFO ");
      const double modeDirect = RigctlSetSeconds(hamlib, "M", 2, 6);
      std::printf(
          "set mode, rigctl -m 2 -> keldra: %.1f ms; rigctl -m 1031 -> ft980sim --pty: %.1f ms; keldra %.1f x "
          "faster\n",
          modeViaKeldra * 1e3, modeDirect * 1e3, modeViaKeldra > 0 ? modeDirect / modeViaKeldra : 0.0);
      const std::string hamlibPort = std::to_string(FreePort());
      const pid_t hamlibRigctld = StartHamlibRigctld(hamlibPty, hamlibPort);
      if (hamlibRigctld > 0) {
        std::unique_ptr<Client> hamlib;
        for (int attempt = 0; attempt < 50 && !(hamlib && hamlib->connected()); ++attempt) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          hamlib = std::make_unique<Client>(static_cast<uint16_t>(std::stoi(hamlibPort)));
        }
        if (hamlib->connected()) {
          PrintPoll("NET rigctl's lines -> rigctld -m 1031 -> ft980sim --pty",
                    PollOnceASecond(*hamlib, kPlainPoll, kPollCycles));
        }
        hamlib.reset();
        bench::Stop(hamlibRigctld);
      }
      bench::Stop(hamlibSim);
      status = 0;
    }
  }
  bench::Stop(keldra);
  bench::Stop(keldraSim);
  return status;
}
