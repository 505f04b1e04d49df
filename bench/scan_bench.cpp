// A band scan in a real pseudo-terminal against ft980sim --pty, with the
// shortest hang (0.01 s: every step waits its two quarter-second slices,
// 0.5 s): how long a step takes, from one set-frequency frame at the radio
// to the next, against the wire time of its exchange (20 bytes of 11 bits
// at 4800 baud) and the prescribed 0.5 s; what a minute of scanning costs
// keldra in CPU and wakes; and what a scan costs while it waits (a hang of
// 5 s at every step).
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_processes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kExchangeWireMs = 20 * 11 * 1000.0 / 4800;  // frame, echo, confirmation, 5-byte reply
constexpr double kPrescribedWaitMs = 500;
constexpr int kScanSeconds = 60;
constexpr int kWaitingSeconds = 20;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Drains keldra's terminal and reads the simulator's trace for a while;
// the times (ms after start) at which a set-frequency frame reached the
// radio.
class Watch {
 public:
  Watch(int terminal, int trace) : terminal_(terminal), trace_(trace) {}

  void For(double ms, std::vector<double>* frames) {
    const auto start = Clock::now();
    while (MsSince(start) < ms) {
      pollfd p[2] = {{terminal_, POLLIN, 0}, {trace_, POLLIN, 0}};
      if (poll(p, 2, 50) <= 0) continue;
      char buffer[4096];
      if (p[0].revents & POLLIN) (void)!read(terminal_, buffer, sizeof buffer);
      if (!(p[1].revents & POLLIN)) continue;
      const ssize_t n = read(trace_, buffer, sizeof buffer);
      if (n <= 0) continue;
      const double at = MsSince(origin_);
      line_.append(buffer, static_cast<size_t>(n));
      for (size_t end; (end = line_.find('\n')) != std::string::npos; line_.erase(0, end + 1)) {
        // "00:33:43.251 > 00 50 42 01 08  CmdSetFrequency": a frame to the radio.
        const std::string_view line = std::string_view(line_).substr(0, end);
        if (frames != nullptr && line.find(" > ") != std::string_view::npos &&
            line.find("CmdSetFrequency") != std::string_view::npos)
          frames->push_back(at);
      }
    }
  }

 private:
  int terminal_, trace_;
  std::string line_;
  Clock::time_point origin_ = Clock::now();
};

}  // namespace

int main() {
  pid_t radioPid = -1;
  int trace = -1;
  const std::string radio = bench::StartSimulatorPty(radioPid, &trace);
  if (radio.empty()) {
    std::fprintf(stderr, "cannot start ft980sim --pty\n");
    return 1;
  }
  int master = -1;
  const pid_t pid = bench::StartKeldraInPty(master, {"--com1", radio.c_str()});
  if (pid < 0) return 1;
  Watch watch(master, trace);
  watch.For(1500, nullptr);
  (void)!write(master, " ", 1);  // past the title screen
  watch.For(1500, nullptr);
  (void)!write(master, " ", 1);  // past the configuration's summary: capture
  watch.For(5000, nullptr);
  (void)!write(master, "\x02", 1);  // Ctrl-B
  watch.For(500, nullptr);
  (void)!write(master, ".01\r", 4);  // the shortest hang
  watch.For(500, nullptr);
  (void)!write(master, "\r", 1);  // Scan every 10.00 kHz
  watch.For(2000, nullptr);

  std::vector<double> frames;
  const double cpuBefore = bench::CpuSeconds(pid);
  const long wakesBefore = bench::Wakes(pid);
  const auto scanStart = Clock::now();
  watch.For(kScanSeconds * 1000.0, &frames);
  const double scanSeconds = MsSince(scanStart) / 1000;
  const double cpu = (bench::CpuSeconds(pid) - cpuBefore) * 100 / scanSeconds;
  const double wakes = (bench::Wakes(pid) - wakesBefore) / scanSeconds;
  (void)!write(master, "\x1b", 1);  // the scan ends
  watch.For(1500, nullptr);

  // A scan that mostly waits: a hang of 5 s at every step.
  (void)!write(master, "\x02", 1);
  watch.For(500, nullptr);
  (void)!write(master, "5\r", 2);
  watch.For(500, nullptr);
  (void)!write(master, "\r", 1);
  watch.For(2000, nullptr);
  const double waitCpuBefore = bench::CpuSeconds(pid);
  const long waitWakesBefore = bench::Wakes(pid);
  const auto waitStart = Clock::now();
  watch.For(kWaitingSeconds * 1000.0, nullptr);
  const double waitSeconds = MsSince(waitStart) / 1000;
  const double waitCpu = (bench::CpuSeconds(pid) - waitCpuBefore) * 100 / waitSeconds;
  const double waitWakes = (bench::Wakes(pid) - waitWakesBefore) / waitSeconds;
  (void)!write(master, "\x1b", 1);
  watch.For(500, nullptr);

  std::vector<double> steps;
  for (size_t i = 1; i < frames.size(); ++i) steps.push_back(frames[i] - frames[i - 1]);
  if (steps.empty()) {
    std::fprintf(stderr, "the scan sent no frames\n");
    bench::Stop(pid);
    bench::Stop(radioPid);
    return 1;
  }
  std::sort(steps.begin(), steps.end());
  double total = 0;
  for (double s : steps) total += s;
  const double mean = total / static_cast<double>(steps.size());
  const double median = steps[steps.size() / 2];
  const double prescribed = kExchangeWireMs + kPrescribedWaitMs;
  std::printf("band scan step, shortest hang: %zu steps, median %.1f ms, mean %.1f ms, slowest %.1f ms\n",
              steps.size(), median, mean, steps.back());
  std::printf("  = %.4f x (wire %.1f ms + wait %.0f ms) (goal <= 1.02)\n", mean / prescribed, kExchangeWireMs,
              kPrescribedWaitMs);
  std::printf("a minute of scanning: %.3f %% of one core (goal < 0.5 %%), %.1f wakes a second\n", cpu, wakes);
  std::printf("a scan waiting its 5 s hang: %.3f %% of one core (goal < 0.05 %%), %.1f wakes a second (goal <= 5)\n",
              waitCpu, waitWakes);

  bench::Stop(pid);
  bench::Stop(radioPid);
  return 0;
}
