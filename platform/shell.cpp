// The machine's child programs: the command processor the DOS shell runs,
// and the print command that stands for LPT1. Both are started with
// posix_spawn from an argument vector, never through a shell command line,
// so no name or text of the programs is ever interpreted by a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/emergency.h"
#include "platform/machine.h"

namespace platform {

namespace {

constexpr const char* kDefaultPrinter = "lp";
constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin";

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::vector<std::string> SplitOnBlanks(const std::string& text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = text.find_first_not_of(" \t", pos);
    if (start == std::string::npos) break;
    size_t end = text.find_first_of(" \t", start);
    if (end == std::string::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The path the program of a command runs from, searched in PATH as execvp
// would, or empty when it cannot be run.
std::string FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    return IsExecutableFile(program) ? program : std::string();
  }
  std::string path = EnvironmentValue("PATH");
  if (path.empty()) path = kDefaultPath;
  size_t pos = 0;
  for (;;) {
    size_t end = path.find(':', pos);
    std::string dir = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return {};
    pos = end + 1;
  }
}

// Spawn attributes that give the child the signal state of a fresh program:
// whatever the machine ignores or handles is back to its default there, and
// nothing is blocked.
class ChildSignals {
 public:
  ChildSignals() {
    ::posix_spawnattr_init(&attr_);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH,
                    SIGALRM, SIGUSR1, SIGUSR2}) {
      sigaddset(&defaults, sig);
    }
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attr_, &defaults);
    ::posix_spawnattr_setsigmask(&attr_, &none);
    ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~ChildSignals() { ::posix_spawnattr_destroy(&attr_); }
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

class FileActions {
 public:
  FileActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Sets a signal's disposition for the lifetime of the object.
class SignalDisposition {
 public:
  SignalDisposition(int sig, void (*handler)(int)) : sig_(sig) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig_, &action, &saved_);
  }
  ~SignalDisposition() { ::sigaction(sig_, &saved_, nullptr); }
  SignalDisposition(const SignalDisposition&) = delete;
  SignalDisposition& operator=(const SignalDisposition&) = delete;

 private:
  int sig_;
  struct sigaction saved_ {};
};

// The exit status of a child, or -1 when it cannot be waited for. A
// program asked to end while its child runs hangs the child up, as a
// closing terminal would, and ends when the child has gone (or the end's
// deadline passes).
int WaitFor(pid_t pid) {
  bool hungUp = false;
  for (;;) {
    if (ExitRequested() && !hungUp) {
      ::kill(pid, SIGHUP);
      hungUp = true;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid) return status;
    if (errno != EINTR) return -1;
  }
}

std::vector<char*> ArgumentVector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// DOS EXEC errors: a program that could not be created in memory is "not
// enough memory", one the system cannot run "invalid format", and anything
// else "file not found".
int ExecError(int err) {
  switch (err) {
    case ENOMEM:
    case EAGAIN: return Dos::kNotEnoughMemory;
    case ENOEXEC: return Dos::kInvalidFormat;
    default: return Dos::kFileNotFound;
  }
}

}  // namespace

int Machine::RunCommandProcessor() {
  std::string program = EnvironmentValue("COMSPEC");
  if (program.empty()) program = EnvironmentValue("SHELL");
  if (program.empty()) program = "/bin/sh";
  // The command processor gets an empty command line: argv[0] only.
  std::vector<std::string> words{program};
  std::vector<char*> argv = ArgumentVector(words);
  ChildSignals childSignals;

  // Nothing watches the transmitter while the shell runs: RTS and DTR go
  // down first, and the program finds them down when it comes back.
  DropKeyLines();
  host_.Present(video);
  host_.Suspend();
  int spawnError = 0;
  {
    // Ctrl-C, Ctrl-\ and Ctrl-Z typed in the shell go to the whole
    // foreground group; they are the shell's, not requests to this program.
    SignalDisposition quietInt(SIGINT, SIG_IGN);
    SignalDisposition quietQuit(SIGQUIT, SIG_IGN);
    SignalDisposition quietStop(SIGTSTP, SIG_IGN);
    pid_t pid = 0;
    if (program.find('/') != std::string::npos) {
      spawnError = ::posix_spawn(&pid, program.c_str(), nullptr, childSignals.get(), argv.data(), environ);
    } else {
      spawnError = ::posix_spawnp(&pid, program.c_str(), nullptr, childSignals.get(), argv.data(), environ);
    }
    if (spawnError == 0) WaitFor(pid);
  }
  host_.Resume();
  inputReady_ = true;
  // Keys typed for the shell are not commands for the program.
  keyboard.Flush();
  return spawnError == 0 ? Dos::kOk : ExecError(spawnError);
}

bool Machine::PrinterReady() const {
  std::string command = EnvironmentValue("KELDRA_PRINTER");
  std::vector<std::string> words = SplitOnBlanks(command);
  if (words.empty()) words = {kDefaultPrinter};
  return !FindProgram(words.front()).empty();
}

bool Machine::Print(std::string_view text) {
  std::vector<std::string> words = SplitOnBlanks(EnvironmentValue("KELDRA_PRINTER"));
  if (words.empty()) words = {kDefaultPrinter};
  std::string path = FindProgram(words.front());
  if (path.empty()) return false;
  std::vector<char*> argv = ArgumentVector(words);

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  FileActions actions;
  ::posix_spawn_file_actions_adddup2(actions.get(), pipeFds[0], STDIN_FILENO);
  // What the print command says ("request id is ...") would land on the
  // full-screen display.
  ::posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
  ChildSignals childSignals;
  pid_t pid = 0;
  int spawnError = ::posix_spawn(&pid, path.c_str(), actions.get(), childSignals.get(), argv.data(), environ);
  ::close(pipeFds[0]);
  if (spawnError != 0) {
    ::close(pipeFds[1]);
    return false;
  }

  bool written = true;
  {
    // A print command that ends without reading everything must not take
    // this program with it.
    SignalDisposition quietPipe(SIGPIPE, SIG_IGN);
    while (!text.empty()) {
      ssize_t n = ::write(pipeFds[1], text.data(), text.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        written = false;
        break;
      }
      text.remove_prefix(static_cast<size_t>(n));
    }
    ::close(pipeFds[1]);
  }
  int status = WaitFor(pid);
  return written && status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
