// System calls counted the way strace -c counts them: the work runs in a
// child process that this one traces, one stop at each call.
#pragma once

#include <sys/types.h>

#include <functional>

namespace bench {

// The system calls work makes in a forked child (its own exit not
// counted), -1 when the child cannot be traced. The child is slower for
// the tracing: count with it, time without it.
long CountSyscalls(const std::function<void()>& work);

// The system calls a running process makes while work runs here, counted
// by strace -c attached to it (-1 without strace). The process is slower
// meanwhile: count with it, time without it.
long CountSyscallsOf(pid_t pid, const std::function<void()>& work);

}  // namespace bench
