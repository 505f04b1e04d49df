// keldra as a network radio-control server, against ft980sim --pty at 4800
// baud: a set-frequency's wall time over the wire time of its exchange
// (frame, echo, confirmation and a 5-byte reply: 20 bytes of 11 bits),
// through a plain protocol client and through Hamlib's own (rigctl -m 2);
// Hamlib's FT-980 backend (rigctl -m 1031) setting the frequency of a
// simulator of its own, in the same run; and the server's own CPU time for
// a command that needs no exchange.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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
  std::string Ask(const std::string& line, int lines = 1) {
    const std::string out = line + "\n";
    if (send(fd_, out.data(), out.size(), MSG_NOSIGNAL) < 0) return {};
    std::string answer;
    int seen = 0;
    char buffer[512];
    while (seen < lines) {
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
// open and close included.
double RigctlSeconds(const std::string& arguments, int sets) {
  std::string input;
  for (int i = 0; i < sets; ++i) input += std::string("F ") + kFrequencies[i % 2] + "\n";
  const std::string command = "printf '" + input + "' | rigctl " + arguments + " - >/dev/null 2>&1";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return SecondsSince(start);
}

// The seconds one set takes through rigctl: the run with sets less the run
// without, over their number.
double RigctlSetSeconds(const std::string& arguments, int sets) {
  const double none = RigctlSeconds(arguments, 0);
  const double some = RigctlSeconds(arguments, sets);
  if (none < 0 || some < 0) return -1;
  return (some - none) / sets;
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
      const double viaKeldra = RigctlSetSeconds(net, kRigctlSets);
      std::printf("set frequency, rigctl -m 2 -> keldra -> ft980sim --pty: %.1f ms, %.3f x its wire time\n",
                  viaKeldra * 1e3, viaKeldra / kWireSetFrequencyS);

      pid_t hamlibSim = -1;
      const std::string hamlibPty = bench::StartSimulatorPty(hamlibSim);
      constexpr int kHamlibSets = 4;
      const double direct =
          RigctlSetSeconds("-m 1031 -r " + hamlibPty + " -s 4800 -C ptt_type=None", kHamlibSets);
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
