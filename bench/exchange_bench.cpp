// The CAT exchange against the simulator at 4800 baud: wall time over wire
// time (11 bits for every byte of the exchange: frame, echo, confirmation
// and reply), CPU time, wakes (voluntary context switches) and system calls
// per exchange, for a 5-byte and a 148-byte reply, with the simulator
// in-process and behind a pseudo-terminal.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_processes.h"
#include "bench/syscall_count.h"
#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "platform/host_serial_line.h"
#include "platform/machine.h"
#include "platform/null_host.h"

namespace {

using QuietHost = platform::NullHost;

using bench::Usage;

struct Goals {
  double wallOverWire;
  double cpuUs;
};

void Measure(const char* where, std::unique_ptr<platform::SerialLine> line, Goals shortGoal,
             Goals statusGoal) {
  QuietHost host;
  platform::Machine machine(std::make_unique<platform::RealClock>(), false, host);
  machine.AttachSerial(1, std::move(line));
  keldra::Keldra k(machine);
  k.async.Start();
  k.link.commPort = 1;
  k.link.OpenLink();
  k.activity.quietMessages = false;
  k.exchange.SendAndRead(keldra::CmdToggleExtControl);
  if (!k.exchange.inControl) {
    std::printf("%s: the simulator did not take control\n", where);
    return;
  }
  struct Run {
    const keldra::CatCommand* command;
    int exchanges;
    Goals goals;
  };
  const Run runs[] = {{&keldra::CmdStep10Up, 200, shortGoal}, {&keldra::CmdReadStatus, 40, statusGoal}};
  for (const Run& run : runs) {
    const keldra::CatCommand& cmd = *run.command;
    const double wireMs = run.exchanges * (15.0 + cmd.replyLength) * 11 * 1000 / 4800;
    const Usage before = bench::OwnUsage();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < run.exchanges; ++i) k.exchange.SendAndRead(cmd);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const Usage after = bench::OwnUsage();
    constexpr int kCounted = 10;
    const long calls = bench::CountSyscalls([&] {
      for (int i = 0; i < kCounted; ++i) k.exchange.SendAndRead(cmd);
    });
    std::printf(
        "%-10s %3d-byte reply: wall/wire %.3f (goal <= %.2f), CPU %.1f us (goal < %.0f), %.1f wakes, %.1f "
        "syscalls per exchange\n",
        where, cmd.replyLength, wallMs / wireMs, run.goals.wallOverWire,
        (after.cpuSeconds - before.cpuSeconds) * 1e6 / run.exchanges, run.goals.cpuUs,
        static_cast<double>(after.wakes - before.wakes) / run.exchanges,
        static_cast<double>(calls) / kCounted);
  }
  k.exchange.SendAndRead(keldra::CmdToggleExtControl);
  k.async.ClosePort(1);
}

}  // namespace

// With an argument, "in-process" or "pty", only that one is measured.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "in-process") {
    Measure("in-process", std::make_unique<ft980sim::SimLine>(), {1.01, 200}, {1.01, 1000});
  }
  if (!only.empty() && only != "pty") return 0;
  pid_t pid = -1;
  const std::string path = bench::StartSimulatorPty(pid);
  std::string error;
  auto line = platform::OpenHostSerialLine(path, error);
  if (!line) {
    std::printf("pty: %s\n", error.c_str());
  } else {
    Measure("pty", std::move(line), {1.02, 200}, {1.02, 1000});
  }
  bench::Stop(pid);
  return 0;
}
