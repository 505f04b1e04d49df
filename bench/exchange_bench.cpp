// The CAT exchange against the simulator at 4800 baud: wall time over wire
// time (11 bits for every byte of the exchange: frame, echo, confirmation
// and reply) and CPU time per exchange, for a 5-byte and a 148-byte reply,
// with the simulator in-process and behind a pseudo-terminal.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_processes.h"
#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "platform/host_serial_line.h"
#include "platform/machine.h"
#include "platform/null_host.h"

namespace {

using QuietHost = platform::NullHost;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Measure(const char* where, std::unique_ptr<platform::SerialLine> line) {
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
  constexpr int kExchanges = 200;
  const keldra::CatCommand* commands[] = {&keldra::CmdStep10Up, &keldra::CmdReadStatus};
  for (const keldra::CatCommand* cmd : commands) {
    double wireMs = kExchanges * (15.0 + cmd->replyLength) * 11 * 1000 / 4800;
    double cpuBefore = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kExchanges; ++i) k.exchange.SendAndRead(*cmd);
    double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    double cpu = CpuSeconds() - cpuBefore;
    std::printf("%-10s %3d-byte reply: wall/wire %.3f (goal <= 1.05), CPU %.1f us per exchange\n", where,
                cmd->replyLength, wallMs / wireMs, cpu * 1e6 / kExchanges);
  }
  k.exchange.SendAndRead(keldra::CmdToggleExtControl);
  k.async.ClosePort(1);
}

}  // namespace

int main() {
  Measure("in-process", std::make_unique<ft980sim::SimLine>());

  pid_t pid = -1;
  const std::string path = bench::StartSimulatorPty(pid);
  std::string error;
  auto line = platform::OpenHostSerialLine(path, error);
  if (!line) {
    std::printf("pty: %s\n", error.c_str());
  } else {
    Measure("pty", std::move(line));
  }
  bench::Stop(pid);
  return 0;
}
