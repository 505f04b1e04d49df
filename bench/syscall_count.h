// System calls counted the way strace -c counts them: the work runs in a
// child process that this one traces, one stop at each call.
#pragma once

#include <functional>

namespace bench {

// The system calls work makes in a forked child (its own exit not
// counted), -1 when the child cannot be traced. The child is slower for
// the tracing: count with it, time without it.
long CountSyscalls(const std::function<void()>& work);

}  // namespace bench
