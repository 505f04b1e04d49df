// The programs a benchmark measures, started as processes of their own:
// the simulator behind a pseudo-terminal and keldra in an 80 x 25 one; and
// what such a process costs.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>

namespace bench {

// Starts ft980sim --pty; the path of its pseudo-terminal, empty when it did
// not start. With traceFd the simulator traces every frame, and its trace
// is read there.
std::string StartSimulatorPty(pid_t& pid, int* traceFd = nullptr);

// Starts keldra with the arguments in a pseudo-terminal of 80 x 25 that
// claims to be an xterm; its pid, -1 when it could not start. The program
// is $KELDRA_BENCH_KELDRA when that is set, else this build's.
pid_t StartKeldraInPty(int& master, std::initializer_list<const char*> arguments);

// Ends a started process and waits for it.
void Stop(pid_t pid);

// The time the process ran, to the nanosecond (the scheduler's count; the
// tick-based counts of /proc/<pid>/stat are 10 ms coarse).
double CpuSeconds(pid_t pid);
// A field of /proc/<pid>/status as text ("?" when there is none).
std::string StatusField(pid_t pid, const std::string& name);
// The times the process gave up the CPU to wait: its wakes.
long Wakes(pid_t pid);

// The benchmark's own process: the CPU it used and its wakes so far.
struct Usage {
  double cpuSeconds = 0;
  long wakes = 0;  // the process gave up the CPU to wait
};
Usage OwnUsage();

}  // namespace bench
