// Helpers for the end-to-end tests: the built programs in a real terminal
// (a tmux server of the test's own), the radio behind ft980sim --pty, and
// a look at processes from outside (/proc).
#pragma once

#include <sys/types.h>

#include <csignal>
#include <functional>
#include <string>

namespace end_to_end {

// A tmux server of our own with one 80 x 25 session, so that nothing else
// the user runs is touched. Killing the server closes the window.
class Tmux {
 public:
  Tmux();
  ~Tmux() { Kill(); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string Run(const std::string& args);
  void Start(const std::string& shellCommand);
  std::string Screen() { return Run("capture-pane -p -t t"); }
  void Keys(const std::string& keys) { Run("send-keys -t t " + keys); }
  // Waits (in real time: this is a real terminal) until the text shows.
  bool WaitFor(const std::string& text, int seconds = 20);
  // The pane shows the alternate screen.
  bool AlternateOn() { return Run("display -p -t t '#{alternate_on}'") == "1\n"; }
  // The process the pane runs.
  pid_t PanePid();
  void Kill() { Run("kill-server"); }

 private:
  std::string socket_;
};

// ft980sim --pty as a child; its pty path from the first line it prints.
class PtyRadio {
 public:
  PtyRadio();
  ~PtyRadio() { Kill(SIGTERM); }
  PtyRadio(const PtyRadio&) = delete;
  PtyRadio& operator=(const PtyRadio&) = delete;

  const std::string& path() const { return path_; }
  // Ends the simulator with the signal and waits for it.
  void Kill(int sig);

 private:
  pid_t pid_ = -1;
  std::string path_;
};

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

bool HaveTmux();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text, bool executable = false);
// Polls the condition every 50 ms for up to seconds.
bool WaitUntil(const std::function<bool()>& condition, double seconds);

// The first child of a process, or -1.
pid_t ChildOf(pid_t pid);
// The state letter of a process (R, S, T, Z...), 0 when it is gone.
char ProcessState(pid_t pid);
// User and system CPU time a process has used, in milliseconds.
long CpuMs(pid_t pid);

// RTS of COMn as the last line of a line record says (see
// platform/line_record.h): 1 or 0, -1 when the record has none.
int RecordedRts(const std::string& record, int com = 1);
int RecordedDtr(const std::string& record, int com = 1);

}  // namespace end_to_end
