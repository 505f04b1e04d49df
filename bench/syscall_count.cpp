/*
 * Counts system calls in two ways that share no state. One forks the work into a child and resumes
 * it with ptrace from stop to stop. The other runs the work in the caller while strace watches a
 * process that is already running, then takes the total from strace's summary file.
 */
#include "bench/syscall_count.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>
#include <thread>

namespace bench {

// The work runs in a forked copy, so what it changes in memory never reaches the caller.
long CountSyscalls(const std::function<void()>& work) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    work();
    _exit(0);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return -1;
  // TRACESYSGOOD adds 0x80 to the signal of a system call stop, which tells it from a real
  // SIGTRAP; EXITKILL ends the child if this process dies.
  const long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL;
  if (ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(options)) != 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  long calls = 0;
  bool inCall = false;
  int signal = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    signal = 0;
    if (waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      // A call stops once on entry and once on return, so three finished calls make six stops and
      // count as 3.
      inCall = !inCall;
      if (inCall) ++calls;
    } else {
      signal = WSTOPSIG(status);  // the child's own signals reach it
    }
  }
  return calls - 1;  // exit_group
}

long CountSyscallsOf(pid_t pid, const std::function<void()>& work) {
  const std::string report = "/tmp/keldra-bench-strace-" + std::to_string(getpid());
  const pid_t tracer = fork();
  if (tracer < 0) return -1;
  if (tracer == 0) {
    const std::string target = std::to_string(pid);
    execlp("strace", "strace", "-c", "-q", "-o", report.c_str(), "-p", target.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // strace has attached once the process shows a tracer.
  for (int i = 0; i < 200; ++i) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    bool traced = false;
    while (std::getline(status, line)) {
      if (line.rfind("TracerPid:", 0) == 0) traced = std::atoi(line.c_str() + 10) != 0;
    }
    if (traced) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reached after about two seconds of polling even if no tracer showed up; the work still runs
  // then.
  work();
  kill(tracer, SIGINT);
  int status = 0;
  // strace writes its summary on SIGINT before it exits, so the report is read only after this
  // wait.
  waitpid(tracer, &status, 0);
  // The summary's last line: "100.00 ... calls errors total".
  std::ifstream in(report);
  std::string line, last;
  while (std::getline(in, line)) {
    if (line.find("total") != std::string::npos) last = line;
  }
  std::remove(report.c_str());
  if (last.empty()) return -1;
  std::istringstream fields(last);
  // percent, seconds, usecs/call, calls, [errors,] "total"
  std::vector<std::string> words;
  for (std::string field; fields >> field;) words.push_back(field);
  // "100.00 0.000120 2 60 total" gives five words and 60; an errors column makes six and leaves
  // the calls at index 3.
  return words.size() >= 5 ? std::atol(words[3].c_str()) : -1;
}

}  // namespace bench
