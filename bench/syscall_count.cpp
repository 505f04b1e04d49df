/*
 * Forks a child that stops itself before the work, so that the parent can set its trace options
 * first, then resumes it from stop to stop until it ends. What the work changes in memory stays in
 * the child.
 */
#include "bench/syscall_count.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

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
    // TRACESYSGOOD adds 0x80 to call stops, which tells them from a real SIGTRAP.
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      // A call stops at entry and again at return, so four stops make two calls.
      inCall = !inCall;
      if (inCall) ++calls;
    } else {
      signal = WSTOPSIG(status);  // the child's own signals reach it
    }
  }
  return calls - 1;  // exit_group
}

}  // namespace bench
