// What every fuzz target may use: the fuzzer's bytes as text or as keys, a
// working directory for each input, a watch that turns a hung program into a finding, and a look at how a run
// ended for whoever writes or mends a harness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "tests/testing/script_host.h"

namespace fuzz_support {

// The fuzzer's bytes as text.
inline std::string_view TextOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The bytes typed as keys: each byte a character, except that a 0 byte
// and the byte after it make an extended key with that scan code.
void TypeAsKeys(testing_session::ScriptHost& host, const uint8_t* data, size_t size);

// The working directory of one input: a folder of the process's own under
// the system's temporary directory, made once and emptied for every input
// (making and removing a folder each time would cost more than the run).
// While it stands it is the current directory; afterwards the process is
// back where it was. The shell and the printer are names that cannot run,
// so that no key of a run starts a process.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // A file with exactly these bytes.
  void Write(std::string_view name, std::string_view bytes) const;
  // A file's bytes; empty when there is none.
  std::string Read(std::string_view name) const;

 private:
  std::filesystem::path start_;
};

// A program still busy this long in virtual time after the operator last
// typed a key has hung: it loops without asking the operator, or waits on
// a device for ever. That is a finding: the run stops with a message and
// an abort, which the fuzzer and the standalone driver both report.
class HangWatch {
 public:
  static constexpr int64_t kLimitMs = 10 * 60 * 1000;

  HangWatch(testing_session::ScriptHost& host, const platform::Machine& machine);
  HangWatch(const HangWatch&) = delete;
  HangWatch& operator=(const HangWatch&) = delete;

 private:
  const platform::Machine& machine_;
  uint64_t keysSeen_;
  int64_t sinceMs_;
};

// With KELDRA_FUZZ_SHOW set in the environment: how the run ended (the
// exit code, -1 when the program returned), the virtual time and the
// screen, on standard error.
void ShowEndOfRun(const platform::Machine& machine, int exitCode);

}  // namespace fuzz_support
