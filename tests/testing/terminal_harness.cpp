#include "tests/testing/terminal_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/testing/process_view.h"

namespace testing_session {

bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

namespace {
int gServers = 0;
}  // namespace

// The process id separates test programs running at once, the counter the servers within one of
// them.
Tmux::Tmux() : socket_("keldra-test-" + std::to_string(getpid()) + "-" + std::to_string(++gServers)) {}

Tmux::~Tmux() {
  Kill();
}

std::string Tmux::Run(const std::string& args) {
  // Errors are discarded, so a failed command looks like one that printed nothing; PanePid turns
  // that into -1.
  std::string command = "tmux -L " + socket_ + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The command reaches tmux's shell as it was written: quoted for the shell
// that runs tmux, which would otherwise expand $? and the like itself.
void Tmux::Start(const std::string& shellCommand) {
  // In single quotes, so that the shell running tmux expands nothing ($?
  // belongs to the command inside).
  std::string quoted = "'";
  // A quote inside closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : shellCommand) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  Run("new-session -d -x 80 -y 25 -s t " + quoted);
}

bool Tmux::WaitFor(const std::string& text, double seconds) {
  return WaitFor([&](const std::string& screen) { return screen.find(text) != std::string::npos; }, seconds);
}

bool Tmux::WaitFor(const std::function<bool(const std::string& screen)>& condition, double seconds) {
  return WaitUntil([&] { return condition(Screen()); }, seconds);
}

pid_t Tmux::PanePid() {
  std::string out = Run("display -p -t t '#{pane_pid}'");
  return out.empty() ? -1 : static_cast<pid_t>(std::atol(out.c_str()));
}

PtyRadio::PtyRadio(const std::string& simulatorPath, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {"ft980sim", "--pty"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must stay unchanged until execv.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execv(simulatorPath.c_str(), argv.data());
    // Reached only if execv fails; _exit leaves the stdio buffers copied from the parent
    // unflushed.
    _exit(127);
  }
  // With the parent's write end open, the read below would never see end of file if the child died
  // before printing a newline.
  close(out[1]);
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') path_ += c;
  close(out[0]);
}

PtyRadio::~PtyRadio() {
  Kill(SIGTERM);
}

void PtyRadio::Kill(int sig) {
  // Makes a second call harmless, and keeps kill from getting -1, which would signal every process
  // it may reach.
  if (pid_ <= 0) return;
  kill(pid_, sig);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::vector<unsigned char> ExchangeWithRadio(int fd, const std::vector<unsigned char>& frames, size_t expected) {
  // The expected bytes come at the wire's pace; the guard only ends a wait
  // for bytes that never come.
  constexpr auto kGuard = std::chrono::seconds(5);
  // A reply follows the frame that asks for it within a few character
  // times: a line quiet this long after the expected bytes has no more.
  constexpr int kQuietMs = 100;
  std::vector<unsigned char> back;
  if (write(fd, frames.data(), frames.size()) != static_cast<ssize_t>(frames.size())) return back;
  const auto giveUp = std::chrono::steady_clock::now() + kGuard;
  for (;;) {
    int timeoutMs = kQuietMs;
    if (back.size() < expected) {
      const auto left = giveUp - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) break;
      timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) break;
    unsigned char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    back.insert(back.end(), buffer, buffer + n);
  }
  return back;
}

}  // namespace testing_session
