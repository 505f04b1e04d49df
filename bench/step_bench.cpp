// keldra in a real pseudo-terminal against ft980sim --pty: how long a 100 Hz
// step key, a keyed-in frequency and a typed one ("14.195M" Enter) take from
// the key to the last byte of the new digits on the terminal, against the
// wire time of the exchange they need (20 bytes of 11 bits at 4800 baud),
// and how many bytes the terminal gets for that redraw; then what ten
// seconds of waiting for a key in the main loop cost.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_processes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kExchangeWireMs = 20 * 11 * 1000.0 / 4800;  // frame, echo, confirmation, 5-byte reply
constexpr int kQuietMs = 120;
constexpr int kRuns = 10;

struct Burst {
  size_t bytes = 0;
  double lastByteMs = 0;  // after the start
};

// Reads until the terminal has been quiet for kQuietMs.
Burst ReadBurst(int fd, Clock::time_point start) {
  Burst burst;
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kQuietMs) <= 0) return burst;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return burst;
    burst.bytes += static_cast<size_t>(n);
    burst.lastByteMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
}

// Waits for the clock's next tick on the terminal and the quiet after it,
// so that a measured burst holds the key's redraw only.
void AfterClockTick(int fd) {
  ReadBurst(fd, Clock::now());
  pollfd p{fd, POLLIN, 0};
  poll(&p, 1, 1500);
  ReadBurst(fd, Clock::now());
}

void Report(const char* what, std::vector<Burst>& runs, double goal = 1.03) {
  std::sort(runs.begin(), runs.end(),
            [](const Burst& a, const Burst& b) { return a.lastByteMs < b.lastByteMs; });
  const Burst& median = runs[runs.size() / 2];
  std::printf("%-26s %6.1f ms to the digits = %.3f x wire time (goal <= %.2f), %zu bytes\n", what,
              median.lastByteMs, median.lastByteMs / kExchangeWireMs, goal, median.bytes);
}

}  // namespace

int main() {
  pid_t radioPid = -1;
  const std::string radio = bench::StartSimulatorPty(radioPid);
  if (radio.empty()) {
    std::fprintf(stderr, "cannot start ft980sim --pty\n");
    return 1;
  }
  int master = -1;
  const pid_t pid = bench::StartKeldraInPty(master, {"--com1", radio.c_str()});
  if (pid < 0) return 1;
  ReadBurst(master, Clock::now());
  (void)!write(master, " ", 1);  // past the title screen: capture
  for (int i = 0; i < 40; ++i) ReadBurst(master, Clock::now());

  std::vector<Burst> steps, keyedIn;
  for (int run = 0; run < kRuns; ++run) {
    AfterClockTick(master);
    const auto start = Clock::now();
    (void)!write(master, "\033[A", 3);  // Up: + 100 Hz
    steps.push_back(ReadBurst(master, start));
  }
  for (int run = 0; run < kRuns; ++run) {
    (void)!write(master, "\033OQ", 3);  // F2, then six digits
    ReadBurst(master, Clock::now());
    (void)!write(master, run % 2 == 0 ? "142000" : "142500", 6);
    ReadBurst(master, Clock::now());
    AfterClockTick(master);
    const auto start = Clock::now();
    (void)!write(master, "0", 1);  // the 10 Hz digit sends the frequency
    keyedIn.push_back(ReadBurst(master, start));
  }
  std::vector<Burst> typed;
  for (int run = 0; run < kRuns; ++run) {
    (void)!write(master, run % 2 == 0 ? "14.195M" : "14.205M", 7);  // echoed as typed
    ReadBurst(master, Clock::now());
    AfterClockTick(master);
    const auto start = Clock::now();
    (void)!write(master, "\r", 1);  // Enter: the line is read and the frequency sent
    typed.push_back(ReadBurst(master, start));
  }
  Report("100 Hz step (Up):", steps);
  Report("keyed-in frequency (F2):", keyedIn);
  Report("typed frequency (14.195M):", typed, 1.05);

  AfterClockTick(master);
  const double cpuBefore = bench::CpuSeconds(pid);
  const long wakesBefore = bench::Wakes(pid);
  const auto idleStart = Clock::now();
  while (Clock::now() - idleStart < std::chrono::seconds(10)) ReadBurst(master, Clock::now());
  const double idleSeconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
  std::printf(
      "waiting in the main loop:   %.3f %% of one core (goal < 0.1 %%), %.1f wakes a second (goal <= 2)\n",
      (bench::CpuSeconds(pid) - cpuBefore) * 100 / idleSeconds,
      (bench::Wakes(pid) - wakesBefore) / idleSeconds);

  bench::Stop(pid);
  bench::Stop(radioPid);
  return 0;
}
