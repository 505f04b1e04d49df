/*
 * Forks the simulator and keldra as child processes and reads what they cost from /proc and
 * getrusage. A child that cannot exec exits with 127 instead of running on into the benchmark's
 * code. The start functions hand out a pid, which the /proc readers need while the process lives
 * and which Stop ends and reaps. Nothing is kept between calls, so the caller holds each pid and
 * descriptor.
 */
#include "bench/bench_processes.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace bench {

std::string StartSimulatorPty(pid_t& pid, int* traceFd) {
  int out[2];
  int trace[2] = {-1, -1};
  if (pipe(out) != 0) return {};
  if (traceFd != nullptr && pipe(trace) != 0) return {};
  pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (traceFd != nullptr) {
      dup2(trace[1], STDERR_FILENO);
      execl(FT980SIM_PATH, "ft980sim", "--pty", "--trace", static_cast<char*>(nullptr));
    } else {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      execl(FT980SIM_PATH, "ft980sim", "--pty", static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  // While the parent held this end open, a simulator that exits before its first newline would
  // never give the read loop an end of file; closed, the loop ends there.
  close(out[1]);
  if (traceFd != nullptr) {
    close(trace[1]);
    *traceFd = trace[0];
  }
  std::string path;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') path += c;
  close(out[0]);
  return path;
}

pid_t StartKeldraInPty(int& master, std::initializer_list<const char*> arguments) {
  std::vector<char*> argv{const_cast<char*>("keldra")};
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  winsize size{25, 80, 0, 0};
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    perror("forkpty");
    return -1;
  }
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    // Another keldra (an older build, say) is measured in the same run.
    const char* other = std::getenv("KELDRA_BENCH_KELDRA");
    execv(other != nullptr && *other != '\0' ? other : KELDRA_PATH, argv.data());
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  // kill takes 0 as the caller's process group and -1 as every process it may signal, so the pid
  // of a failed start must not reach it.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

double CpuSeconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long runNs = 0;
  schedstat >> runNs;
  return static_cast<double>(runNs) / 1e9;
}

std::string StatusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // Matching at position 0 keeps voluntary_ctxt_switches from finding
    // nonvoluntary_ctxt_switches. The value keeps its leading tab, which stol skips in Wakes.
    if (line.rfind(name + ":", 0) == 0) return line.substr(name.size() + 1);
  }
  return "?";
}

long Wakes(pid_t pid) {
  const std::string value = StatusField(pid, "voluntary_ctxt_switches");
  return value == "?" ? -1 : std::stol(value);
}

Usage OwnUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
          usage.ru_nvcsw};
}

}  // namespace bench
