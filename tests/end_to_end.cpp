/*
 * Runs programs from outside and watches what they do: tmux commands go through popen, the radio
 * simulator is forked with its output on a pipe, and processes are looked up in /proc. Start has
 * to come first, since keys, captures and PanePid address the session t it creates. WaitFor passes
 * WaitUntil a condition that captures the pane afresh on every try. A tmux command or /proc read
 * that fails gives an empty string, which the parsers turn into -1 or 0.
 */
#include "tests/end_to_end.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace end_to_end {

namespace {
std::atomic<int> gServers{0};
}  // namespace

// The pid keeps test processes apart and the counter keeps servers within one process apart, so
// Kill ends only this object's server.
Tmux::Tmux() : socket_("keldra-test-" + std::to_string(getpid()) + "-" + std::to_string(++gServers)) {}

std::string Tmux::Run(const std::string& args) {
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

void Tmux::Start(const std::string& shellCommand) {
  // The shell of popen reads the double-quoted text first: a $ or a double quote in the command is
  // interpreted there unless the caller escapes it.
  Run("new-session -d -x 80 -y 25 -s t \"" + shellCommand + "\"");
}

bool Tmux::WaitFor(const std::string& text, int seconds) {
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, seconds);
}

pid_t Tmux::PanePid() {
  std::string out = Run("display -p -t t '#{pane_pid}'");
  return out.empty() ? -1 : static_cast<pid_t>(std::atol(out.c_str()));
}

PtyRadio::PtyRadio() {
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execl(FT980SIM_PATH, "ft980sim", "--pty", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, a simulator that dies early ends the read loop below;
  // otherwise the read would block for good.
  close(out[1]);
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') path_ += c;
  close(out[0]);
}

void PtyRadio::Kill(int sig) {
  // After a first Kill pid_ is -1, and kill(-1) would signal every process the user may signal.
  // The signal must end the child, or waitpid blocks.
  if (pid_ <= 0) return;
  kill(pid_, sig);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

ScratchDir::ScratchDir() {
  char templ[] = "/tmp/keldra-e2e.XXXXXX";
  if (mkdtemp(templ) != nullptr) path_ = templ;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool HaveTmux() {
  return system("command -v tmux >/dev/null 2>&1") == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& text, bool executable) {
  std::ofstream(path, std::ios::binary) << text;
  if (executable) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Tested before the clock, so the condition runs at least once, even with zero seconds.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

pid_t ChildOf(pid_t pid) {
  std::string children =
      ReadFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  return children.empty() ? -1 : static_cast<pid_t>(std::atol(children.c_str()));
}

namespace {
// The fields of /proc/PID/stat after the command name, from the state on.
std::vector<std::string> StatFields(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name may itself hold spaces and parentheses, so the last one closes it: "7 (a) b)
  // S 1" gives S and 1.
  size_t close = stat.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  std::istringstream in(stat.substr(close + 1));
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}
}  // namespace

char ProcessState(pid_t pid) {
  std::vector<std::string> fields = StatFields(pid);
  return fields.empty() ? 0 : fields[0][0];
}

long CpuMs(pid_t pid) {
  std::vector<std::string> fields = StatFields(pid);
  // utime and stime are fields 14 and 15 of the line, 12 and 13 from the state.
  if (fields.size() < 13) return -1;
  long ticks = std::atol(fields[11].c_str()) + std::atol(fields[12].c_str());
  // Multiplied first to keep the fraction: at 100 ticks a second, 7 ticks give 70 ms, where
  // dividing first would give 0.
  return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

namespace {
int RecordedLine(const std::string& record, int com, const std::string& name) {
  // The trailing space keeps COM1 from matching COM10.
  const std::string port = "COM" + std::to_string(com) + " ";
  int value = -1;
  std::istringstream in(record);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(port, 0) != 0) continue;
    size_t at = line.find(name + "=");
    // Later lines overwrite earlier ones: RTS=1 followed by RTS=0 on the same port yields 0.
    if (at != std::string::npos) value = line[at + name.size() + 1] == '1' ? 1 : 0;
  }
  return value;
}
}  // namespace

int RecordedRts(const std::string& record, int com) {
  return RecordedLine(record, com, "RTS");
}

int RecordedDtr(const std::string& record, int com) {
  return RecordedLine(record, com, "DTR");
}

}  // namespace end_to_end
