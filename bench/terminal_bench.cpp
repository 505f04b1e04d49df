// keldra in a real pseudo-terminal at its title screen: the bytes of the
// first full paint, the bytes one clock second costs, the CPU time and the
// wakes (voluntary context switches) of ten seconds of waiting and the peak
// resident memory.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

}  // namespace

int main() {
  int master = -1;
  const pid_t pid = bench::StartKeldraInPty(master, {"--simulate"});
  if (pid < 0) return 1;
  size_t firstPaint = Drain(master, std::chrono::milliseconds(1500));
  // Whole seconds of clock ticks, measured over ten of them.
  double cpuBefore = bench::CpuSeconds(pid);
  long wakesBefore = bench::Wakes(pid);
  size_t tenSeconds = Drain(master, std::chrono::milliseconds(10000));
  double cpuAfter = bench::CpuSeconds(pid);
  long wakesAfter = bench::Wakes(pid);
  std::string peak = bench::StatusField(pid, "VmHWM");

  // Alt-X, then Esc: the title-screen way out.
  write(master, "\x1bx", 2);
  Drain(master, std::chrono::milliseconds(500));
  write(master, "\x1b", 1);
  Drain(master, std::chrono::milliseconds(1000));
  bench::Stop(pid);

  std::printf("first full paint:        %zu bytes\n", firstPaint);
  std::printf("clock tick (per second): %.1f bytes (goal < 64)\n", tenSeconds / 10.0);
  std::printf("CPU while waiting 10 s:  %.3f s = %.2f %% of one core (goal < 0.1 %%)\n", cpuAfter - cpuBefore,
              (cpuAfter - cpuBefore) * 10.0);
  std::printf("wakes while waiting:     %.1f a second (goal <= 2)\n", (wakesAfter - wakesBefore) / 10.0);
  std::printf("peak resident memory:    %s (goal < 8 MiB)\n", peak.c_str());
  return 0;
}
