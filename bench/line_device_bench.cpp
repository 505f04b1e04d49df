// The communications device of freqlist and rigmenu against ft980sim --pty
// at 4800 baud: the system calls, wakes and CPU time of one of freqlist's
// exchanges (the frame, 0.4 s, the confirmation, 0.4 s, the reply read)
// and of one of rigmenu's commands (a frame and the status request, then
// half a second at the menu while the radio answers).

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_processes.h"
#include "bench/syscall_count.h"
#include "freqlist/frame_link.h"
#include "freqlist/freqlist.h"
#include "ft980/cat.h"
#include "platform/comm_device.h"
#include "platform/host_serial_line.h"
#include "platform/machine.h"
#include "platform/null_host.h"
#include "rigmenu/frames.h"
#include "rigmenu/rig_port.h"

namespace {

using bench::Usage;

// Wakes and CPU time are divided by runs, system calls by counted, because they come from separate
// loops: 36 calls in 3 exchanges print as 12.0. A negative count prints as -1.0 instead of being
// divided.
void Report(const char* what, int runs, const Usage& before, const Usage& after, long calls, int counted,
            double callsGoal) {
  std::printf("%-34s %.1f syscalls (goal <= %.0f), %.1f wakes, CPU %.3f ms (goal < 0.2)\n", what,
              calls < 0 ? -1.0 : static_cast<double>(calls) / counted, callsGoal,
              static_cast<double>(after.wakes - before.wakes) / runs,
              (after.cpuSeconds - before.cpuSeconds) * 1e3 / runs);
}

// Prints why the line did not open and returns null, so a caller only has to leave.
std::unique_ptr<platform::SerialLine> Line(const std::string& path) {
  std::string error;
  auto line = platform::OpenHostSerialLine(path, error);
  if (!line) std::printf("%s: %s\n", path.c_str(), error.c_str());
  return line;
}

// The steps are measured only after the radio has answered the control toggle. The same toggle
// goes out again at the end, so that the simulator is handed on as it was found.
void MeasureFreqlist(const std::string& path) {
  platform::NullHost host;
  platform::Machine machine(std::make_unique<platform::RealClock>(), false, host);
  auto line = Line(path);
  if (!line) return;
  machine.AttachSerial(1, std::move(line));
  platform::CommDevice port(machine);
  std::string error;
  if (!port.Open(freqlist::kPortSettings, error)) {
    std::printf("freqlist's port: %s\n", error.c_str());
    return;
  }
  freqlist::FrameLink link(machine, port);
  std::vector<uint8_t> reply;
  link.Exchange(ft980::CmdToggleExtControl, reply);
  if (reply.empty()) {
    std::printf("freqlist: the simulator did not take control (%zu bytes)\n", reply.size());
    return;
  }
  constexpr int kRuns = 5;
  const Usage before = bench::OwnUsage();
  // The steps alternate, down first: the five runs go down three times and up twice.
  for (int i = 0; i < kRuns; ++i) link.Exchange(i % 2 ? ft980::CmdStep10Up : ft980::CmdStep10Down, reply);
  const Usage after = bench::OwnUsage();
  // Counted in a loop of its own, after both usage readings, so that the cost of counting stays
  // out of the CPU time and the wakes.
  constexpr int kCounted = 3;
  const long calls = bench::CountSyscalls([&] {
    for (int i = 0; i < kCounted; ++i) link.Exchange(ft980::CmdStep10Up, reply);
  });
  Report("freqlist, an exchange (5-byte reply):", kRuns, before, after, calls, kCounted, 12);
  link.Exchange(ft980::CmdToggleExtControl, reply);
}

void MeasureRigmenu(const std::string& path) {
  platform::NullHost host;
  platform::Machine machine(std::make_unique<platform::RealClock>(), false, host);
  auto line = Line(path);
  if (!line) return;
  machine.AttachSerial(1, std::move(line));
  rigmenu::RigPort port(machine);
  std::string error;
  if (!port.Open(error)) {
    std::printf("rigmenu's port: %s\n", error.c_str());
    return;
  }
  // A command as the menu gives it, then the menu waits for a line.
  auto command = [&] {
    // Each call toggles control, so the four timed and two counted calls, six together, leave it
    // as it stood before.
    port.Write(rigmenu::PlainFrame(ft980::instruction::kToggleExtControl));
    port.Write(rigmenu::kStatusRequestFrame);
    // The half second starts once both frames are written, so the four timed commands take about 2
    // s, nearly all of it spent in this loop.
    const int64_t until = machine.NowMs() + 500;
    while (machine.clock().NowMs() < until) {
      machine.KeyReady();
      machine.Idle();
    }
  };
  constexpr int kRuns = 4;
  const Usage before = bench::OwnUsage();
  for (int i = 0; i < kRuns; ++i) command();
  const Usage after = bench::OwnUsage();
  constexpr int kCounted = 2;
  const long calls = bench::CountSyscalls([&] {
    for (int i = 0; i < kCounted; ++i) command();
  });
  Report("rigmenu, a command and its answer:", kRuns, before, after, calls, kCounted, 12);
  port.Close();
}

}  // namespace

// Both measurements use the one simulator in turn. Each builds its machine and line as locals,
// which are gone before the next opens the same path.
int main() {
  pid_t pid = -1;
  const std::string path = bench::StartSimulatorPty(pid);
  if (path.empty()) return 1;
  MeasureFreqlist(path);
  MeasureRigmenu(path);
  bench::Stop(pid);
  return 0;
}
