// What an end-to-end test sees of a running program from outside: its
// process in /proc (children, state, CPU time), the files it and its
// scripts write (the line record of platform/line_record.h among them), and
// a scratch directory to run it in.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace testing_session {

// A directory of the test's own under /tmp, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole file, empty when it is not there.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text, bool executable = false);
// Looks at the condition every 50 ms for up to seconds (real time).
bool WaitUntil(const std::function<bool()>& condition, double seconds);

// The first child of a process, -1 when it has none.
pid_t ChildOf(pid_t pid);
// The state letter of a process (R, S, T, Z ...), 0 when it is gone.
char ProcessState(pid_t pid);
// User and system CPU time a process has used, in milliseconds.
long CpuMs(pid_t pid);

// RTS or DTR of COMn as the last mention in a line record has it: 1 or 0,
// -1 when the record names none.
int RecordedRts(const std::string& record, int com = 1);
int RecordedDtr(const std::string& record, int com = 1);

}  // namespace testing_session
