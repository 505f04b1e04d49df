/*
 * Watches a process from outside by reading text: /proc for its children, state and CPU time, and
 * a line record for its modem outputs. The /proc and record readers work on a snapshot taken at
 * the call, so a test that waits for a change wraps them in WaitUntil. A process that has gone
 * yields an empty text, which each /proc reader turns into its own "none" value.
 */
#include "tests/testing/process_view.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace testing_session {

ScratchDir::ScratchDir() {
  char templ[] = "/tmp/keldra-e2e.XXXXXX";
  // mkdtemp fills in the X's in place; on failure the path stays empty and the destructor removes
  // nothing.
  if (mkdtemp(templ) != nullptr) path_ = templ;
}

ScratchDir::~ScratchDir() {
  // The error_code overload reports failure without throwing filesystem_error out of a destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // Copies until the end instead of asking for the size, which /proc files give as 0.
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& text, bool executable) {
  // The temporary stream closes at the end of this statement, so a script is complete before it
  // becomes executable.
  std::ofstream(path, std::ios::binary) << text;
  if (executable) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The condition is tried before the clock, so it gets one look even with 0 seconds and a last one
// after the final sleep.
bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

pid_t ChildOf(pid_t pid) {
  const std::string id = std::to_string(pid);
  std::string children = ReadFile("/proc/" + id + "/task/" + id + "/children");
  // The list is separated by blanks and atol stops at the first: "412 415 " gives 412.
  return children.empty() ? -1 : static_cast<pid_t>(std::atol(children.c_str()));
}

namespace {

// The fields of /proc/PID/stat from the state on (after the command name,
// which may hold blanks).
std::vector<std::string> StatFields(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::vector<std::string> fields;
  // The last parenthesis, since the name may hold one itself: "7 (a) b) S 1" must give S as the
  // first field.
  size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return fields;
  std::istringstream in(stat.substr(nameEnd + 1));
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}

int Recorded(const std::string& record, int com, const std::string& line) {
  // The trailing blank keeps COM1 from matching a line for COM10.
  const std::string port = "COM" + std::to_string(com) + " ";
  const std::string key = line + "=";
  int value = -1;
  std::istringstream in(record);
  std::string text;
  while (std::getline(in, text)) {
    if (text.rfind(port, 0) != 0) continue;
    size_t at = text.find(key);
    // No break here: later lines overwrite the value, so the last mention wins. A key with nothing
    // after it is passed over.
    if (at != std::string::npos && at + key.size() < text.size())
      value = text[at + key.size()] == '1' ? 1 : 0;
  }
  return value;
}

}  // namespace

char ProcessState(pid_t pid) {
  std::vector<std::string> fields = StatFields(pid);
  return fields.empty() ? 0 : fields[0][0];
}

long CpuMs(pid_t pid) {
  // utime and stime: fields 14 and 15 of the line, 12 and 13 from the state.
  std::vector<std::string> fields = StatFields(pid);
  if (fields.size() < 13) return -1;
  // Counted from 0 with the state, field 3, at index 0, so field 14 is at index 11.
  long ticks = std::atol(fields[11].c_str()) + std::atol(fields[12].c_str());
  // Multiplied first to keep the fraction: 25 ticks at 100 a second give 250 ms, not 0.
  return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

int RecordedRts(const std::string& record, int com) {
  return Recorded(record, com, "RTS");
}

int RecordedDtr(const std::string& record, int com) {
  return Recorded(record, com, "DTR");
}

}  // namespace testing_session
