// The end-to-end tests' surroundings: a tmux server of the test's own, in
// which a built program runs in a real terminal, and ft980sim --pty as a
// child process with the path of its pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testing_session {

bool HaveTmux();

// A tmux server of our own, so that nothing else the user runs is touched;
// a test may run several at once. Killing the server closes the window.
class Tmux {
 public:
  Tmux();
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string Run(const std::string& args);
  // A session of 80 x 25 running the shell command.
  void Start(const std::string& shellCommand);
  std::string Screen() { return Run("capture-pane -p -t t"); }
  void Keys(const std::string& keys) { Run("send-keys -t t " + keys); }
  // Waits (in real time: this is a real terminal) until the text shows, or
  // until the screen is as the condition wants it; false when the time ran
  // out first.
  bool WaitFor(const std::string& text, double seconds = 20);
  bool WaitFor(const std::function<bool(const std::string& screen)>& condition, double seconds = 20);
  // The pane shows the alternate screen.
  bool AlternateOn() { return Run("display -p -t t '#{alternate_on}'") == "1\n"; }
  // The process the pane runs, -1 when there is none.
  pid_t PanePid();
  void Kill() { Run("kill-server"); }

 private:
  std::string socket_;
};

// ft980sim --pty as a child, with more arguments if given; its pty path
// from the first line it prints.
class PtyRadio {
 public:
  explicit PtyRadio(const std::string& simulatorPath, const std::vector<std::string>& arguments = {});
  ~PtyRadio();
  PtyRadio(const PtyRadio&) = delete;
  PtyRadio& operator=(const PtyRadio&) = delete;
  const std::string& path() const { return path_; }
  pid_t pid() const { return pid_; }
  // Ends the simulator with the signal and waits for it.
  void Kill(int sig);

 private:
  pid_t pid_ = -1;
  std::string path_;
};

// Writes the frames to the radio's pty as any CAT client would and
// collects what it sends back: the expected bytes (it waits for them), and
// whatever more follows them without a pause, so that a reply that should
// not come shows too.
std::vector<unsigned char> ExchangeWithRadio(int fd, const std::vector<unsigned char>& frames, size_t expected);

}  // namespace testing_session
