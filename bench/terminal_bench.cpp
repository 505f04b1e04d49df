// keldra in a real pseudo-terminal at its title screen: the bytes of the
// first full paint, the bytes one clock second costs, the CPU time of ten
// seconds of waiting and the peak resident memory.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_processes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads what the terminal program writes for the given time; bytes read.
size_t Drain(int fd, std::chrono::milliseconds span) {
  size_t total = 0;
  auto end = Clock::now() + span;
  char buffer[4096];
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    int left =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (poll(&p, 1, left > 0 ? left : 0) <= 0) continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<size_t>(n);
  }
  return total;
}

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string PeakResident(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
  }
  return "?";
}

}  // namespace

int main() {
  int master = -1;
  const pid_t pid = bench::StartKeldraInPty(master, {"--simulate"});
  if (pid < 0) return 1;
  size_t firstPaint = Drain(master, std::chrono::milliseconds(1500));
  // Whole seconds of clock ticks, measured over ten of them.
  double cpuBefore = CpuSeconds(pid);
  size_t tenSeconds = Drain(master, std::chrono::milliseconds(10000));
  double cpuAfter = CpuSeconds(pid);
  std::string peak = PeakResident(pid);

  // Alt-X, then Esc: the title-screen way out.
  write(master, "\x1bx", 2);
  Drain(master, std::chrono::milliseconds(500));
  write(master, "\x1b", 1);
  Drain(master, std::chrono::milliseconds(1000));
  bench::Stop(pid);

  std::printf("first full paint:        %zu bytes\n", firstPaint);
  std::printf("clock tick (per second): %.1f bytes (goal < 64)\n", tenSeconds / 10.0);
  std::printf("CPU while waiting 10 s:  %.3f s = %.2f %% of one core (goal < 1 %%)\n", cpuAfter - cpuBefore,
              (cpuAfter - cpuBefore) * 10.0);
  std::printf("peak resident memory:    %s (goal < 8 MiB)\n", peak.c_str());
  return 0;
}
