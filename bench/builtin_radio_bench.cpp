// keldra with the built-in radio (--simulate, the README's first command)
// against keldra on ft980sim --pty, both serving the network protocol: a
// client's set-frequency (wall time over its wire time, keldra's CPU time
// and system calls a set), a held Up key (keldra's CPU time an exchange)
// and a client's set-mode (wall time over its 37 bytes of wire). The
// built-in radio should cost what the pty costs and answer no sooner than
// the wire would.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_processes.h"
#include "bench/protocol_client.h"
#include "bench/syscall_count.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWireSetFrequencyMs = 20 * 11 * 1000.0 / 4800;
constexpr double kWireSetModeMs = (15 + 22) * 11 * 1000.0 / 4800;
constexpr const char* kFrequencies[] = {"7050000", "7060000"};
constexpr const char* kModes[] = {"LSB 0", "USB 0"};

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  double setWallMs = 0;
  double setCpuMs = 0;
  double setCalls = 0;
  double heldKeyCpuMs = 0;  // an exchange
  double heldKeyExchanges = 0;
  double modeWallMs = 0;
  bool ok = false;
};

// The frequency the radio reports, in hertz (0 when there is none).
long Frequency(bench::Client& client) {
  return std::atol(client.Ask("f").c_str());
}

Figures Measure(std::initializer_list<const char*> radio) {
  Figures figures;
  const std::string port = std::to_string(bench::FreePort());
  std::vector<const char*> arguments(radio);
  int master = -1;
  pid_t keldra = -1;
  switch (arguments.size()) {
    case 1: keldra = bench::StartKeldraInPty(master, {arguments[0], "--rigctld", port.c_str()}); break;
    case 2: keldra = bench::StartKeldraInPty(master, {arguments[0], arguments[1], "--rigctld", port.c_str()}); break;
    default: return figures;
  }
  if (keldra < 0) return figures;
  {
    bench::Drain drain(master);
    for (int key = 0; key < 2; ++key) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      if (write(master, " ", 1) != 1) return figures;
    }
    bench::Client client(static_cast<uint16_t>(std::stoi(port)));
    const auto start = Clock::now();
    while (client.connected() && client.Ask("V VFOA") != "RPRT 0\n" && MsSince(start) < 20000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (client.connected() && MsSince(start) < 20000) {
      figures.ok = true;
      constexpr int kSets = 40;
      const double cpuBefore = bench::CpuSeconds(keldra);
      const auto setsStart = Clock::now();
      for (int i = 0; i < kSets; ++i) {
        figures.ok = client.Ask(std::string("F ") + kFrequencies[i % 2]) == "RPRT 0\n" && figures.ok;
      }
      figures.setWallMs = MsSince(setsStart) / kSets;
      figures.setCpuMs = (bench::CpuSeconds(keldra) - cpuBefore) * 1e3 / kSets;
      constexpr int kCountedSets = 10;
      const long calls = bench::CountSyscallsOf(keldra, [&] {
        for (int i = 0; i < kCountedSets; ++i) client.Ask(std::string("F ") + kFrequencies[i % 2]);
      });
      figures.setCalls = calls < 0 ? -1 : static_cast<double>(calls) / kCountedSets;

      constexpr int kModeSets = 10;
      const auto modesStart = Clock::now();
      for (int i = 0; i < kModeSets; ++i) {
        figures.ok = client.Ask(std::string("M ") + kModes[i % 2]) == "RPRT 0\n" && figures.ok;
      }
      figures.modeWallMs = MsSince(modesStart) / kModeSets;

      // Up held: the terminal repeats it every 33 ms; keys typed while
      // the radio is busy are dropped, so the exchanges are counted by the
      // frequency they moved (100 Hz each).
      client.Ask("F 7050000");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const long before = Frequency(client);
      const double keyCpuBefore = bench::CpuSeconds(keldra);
      const auto heldStart = Clock::now();
      while (MsSince(heldStart) < 3000) {
        if (write(master, "\033[A", 3) != 3) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const double keyCpu = bench::CpuSeconds(keldra) - keyCpuBefore;
      const long after = Frequency(client);
      figures.heldKeyExchanges = static_cast<double>(after - before) / 100;
      figures.heldKeyCpuMs = figures.heldKeyExchanges > 0 ? keyCpu * 1e3 / figures.heldKeyExchanges : -1;
    }
  }
  bench::Stop(keldra);
  return figures;
}

void Report(const char* where, const Figures& f) {
  if (!f.ok) {
    std::printf("%-10s keldra did not serve sets\n", where);
    return;
  }
  std::printf(
      "%-10s client set-frequency: %.1f ms = %.3f x wire (goal >= 1.0, <= 1.05), CPU %.3f ms (goal < 1), "
      "%.1f syscalls (goal <= 14)\n",
      where, f.setWallMs, f.setWallMs / kWireSetFrequencyMs, f.setCpuMs, f.setCalls);
  std::printf("%-10s client set-mode: %.1f ms = %.3f x its wire time %.1f ms (goal <= 1.05)\n", where,
              f.modeWallMs, f.modeWallMs / kWireSetModeMs, kWireSetModeMs);
  std::printf("%-10s held Up key: %.0f exchanges in 3 s, CPU %.3f ms an exchange (goal < 1)\n", where,
              f.heldKeyExchanges, f.heldKeyCpuMs);
}

}  // namespace

int main() {
  const Figures builtIn = Measure({"--simulate"});
  pid_t radioPid = -1;
  const std::string radio = bench::StartSimulatorPty(radioPid);
  if (radio.empty()) return 1;
  const Figures pty = Measure({"--com1", radio.c_str()});
  bench::Stop(radioPid);
  Report("built-in", builtIn);
  Report("pty", pty);
  if (builtIn.ok && pty.ok) {
    std::printf("built-in over pty: CPU a client set %.2f x, CPU an exchange of a held key %.2f x (goal ~1)\n",
                builtIn.setCpuMs / pty.setCpuMs, builtIn.heldKeyCpuMs / pty.heldKeyCpuMs);
  }
  return 0;
}
