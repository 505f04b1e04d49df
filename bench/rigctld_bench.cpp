// keldra as a network radio-control server, against ft980sim --pty at 4800
// baud: a set-frequency's wall time over the wire time of its exchange
// (frame, echo, confirmation and a 5-byte reply: 20 bytes of 11 bits),
// through a plain protocol client and through Hamlib's own (rigctl -m 2);
// Hamlib's FT-980 backend (rigctl -m 1031) setting the frequency of a
// simulator of its own, in the same run; the server's own CPU time for a
// command that needs no exchange; and a digital-mode program's poll (the
// VFO, split, frequency, mode and PTT, once a second) through keldra and
// through Hamlib's own rigctld on the FT-980 backend (rigctld -m 1031) on a
// second simulator, each cycle's time against the second it must fit in.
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

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWireSetFrequencyS = 20 * 11 / 4800.0;
constexpr const char* kFrequencies[] = {"7050000", "7060000"};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// An answer whose last line is an "RPRT" line.
bool EndsInReport(const std::string& answer) {
  if (answer.empty() || answer.back() != '\n') return false;
  const size_t start = answer.rfind('\n', answer.size() - 2);
  return std::string_view(answer).substr(start == std::string::npos ? 0 : start + 1).starts_with("RPRT");
}

// A protocol client of its own: one line out, its answer's lines back.
class Client {
 public:
  explicit Client(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { close(fd_); }
  bool connected() const { return connected_; }
  // The answer's lines, or fewer when an "RPRT" line ends it first (a get
  // that failed).
  std::string Ask(const std::string& line, int lines = 1) {
    const std::string out = line + "\n";
    if (send(fd_, out.data(), out.size(), MSG_NOSIGNAL) < 0) return {};
    std::string answer;
    int seen = 0;
    char buffer[512];
    while (seen < lines && !EndsInReport(answer)) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) seen += buffer[i] == '\n';
      answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

// Reads keldra's screen output for as long as it runs, so that it never
// waits for its terminal.
class Drain {
 public:
  explicit Drain(int fd)
      : thread_([this, fd] {
          char buffer[4096];
          while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0 && read(fd, buffer, sizeof buffer) <= 0) break;
          }
        }) {}
  ~Drain() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// rigctl with the commands on its standard input: the seconds it took,
// open and close included. Against a server in VFO mode rigctl wants the
// VFO word before the frequency.
double RigctlSeconds(const std::string& arguments, int sets, const std::string& vfoWord) {
  std::string input;
  for (int i = 0; i < sets; ++i) input += "F " + vfoWord + kFrequencies[i % 2] + "\n";
  const std::string command = "printf '" + input + "' | rigctl " + arguments + " - >/dev/null 2>&1";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return SecondsSince(start);
}

// The seconds one set takes through rigctl: the run with sets less the run
// without, over their number.
double RigctlSetSeconds(const std::string& arguments, int sets, const std::string& vfoWord = "") {
  const double none = RigctlSeconds(arguments, 0, vfoWord);
  const double some = RigctlSeconds(arguments, sets, vfoWord);
  if (none < 0 || some < 0) return -1;
  return (some - none) / sets;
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
      constexpr int kRigctlSets = 10;
      const double viaKeldra = RigctlSetSeconds(net, kRigctlSets, "currVFO ");
      std::printf("set frequency, rigctl -m 2 -> keldra -> ft980sim --pty: %.1f ms, %.3f x its wire time\n",
                  viaKeldra * 1e3, viaKeldra / kWireSetFrequencyS);

      constexpr int kPollCycles = 20;
      PrintPoll("NET rigctl's lines -> keldra -> ft980sim --pty",
                PollOnceASecond(client, kVfoModePoll, kPollCycles));

      pid_t hamlibSim = -1;
      const std::string hamlibPty = bench::StartSimulatorPty(hamlibSim);
      constexpr int kHamlibSets = 4;
      const double direct =
          RigctlSetSeconds("-m 1031 -r " + hamlibPty + " -s 4800 -C ptt_type=None", kHamlibSets);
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
      std::printf("set frequency, rigctl -m 1031 (Hamlib's FT-980 backend) -> ft980sim --pty: %.1f ms\n",
                  direct * 1e3);
      if (viaKeldra > 0 && direct > 0) {
        std::printf("keldra's server is %.1f x faster than Hamlib's FT-980 backend (goal >= 15)\n",
                    direct / viaKeldra);
      }
      status = 0;
    }
  }
  bench::Stop(keldra);
  bench::Stop(keldraSim);
  return status;
}
