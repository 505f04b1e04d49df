/*
 * Gives the fuzz targets one temporary folder per process, keys typed from raw bytes, a hang check
 * and a dump of the final screen. The folder is made on first use and emptied whenever a
 * ScratchDirectory is built, which then makes it the current directory, so relative names in Write
 * and Read land there. Two ScratchDirectory objects must not stand at once, since the second would
 * wipe the first one's files.
 */
#include "tests/fuzz/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/pc_keys.h"
#include "tests/testing/screen_view.h"

namespace fuzz_support {

namespace fs = std::filesystem;

namespace {

// The folder of this process, removed when it ends normally.
class ProcessFolder {
 public:
  ProcessFolder() {
    std::string pattern = (fs::temp_directory_path() / "keldra_fuzz.XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in place, so path_ is taken from pattern only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    ::setenv("COMSPEC", (path_ / "no-shell").c_str(), 1);
    ::setenv("KELDRA_PRINTER", (path_ / "no-printer").c_str(), 1);
  }
  ~ProcessFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& FolderOfProcess() {
  static const ProcessFolder folder;
  return folder.path();
}

}  // namespace

ScratchDirectory::ScratchDirectory() : start_(fs::current_path()) {
  const fs::path& folder = FolderOfProcess();
  // A run may take its own rights away (a read-only file).
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(entry.path());
  }
  fs::current_path(folder);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code form keeps a failed change of directory from throwing out of the destructor.
  fs::current_path(start_, ignored);
}

void ScratchDirectory::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out{std::string(name), std::ios::binary | std::ios::trunc};
  out << bytes;
}

std::string ScratchDirectory::Read(std::string_view name) const {
  std::ifstream in{std::string(name), std::ios::binary};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TypeAsKeys(testing_session::ScriptHost& host, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    // Bytes 0, 59, 65 give the extended key with scan code 59, then the character 65; a 0 as the
    // last byte has no partner and is pressed as character 0.
    if (data[i] == 0 && i + 1 < size) {
      host.Press(platform::ExtendedKey(data[++i]));
    } else {
      host.Press({data[i], 0});
    }
  }
}

HangWatch::HangWatch(testing_session::ScriptHost& host, const platform::Machine& machine)
    : machine_(machine), keysSeen_(machine.keyboard.pushes), sinceMs_(machine.NowMs()) {
  // The callback holds this object's address, so the watch must still exist at every wait of the
  // host.
  host.OnEveryWait([this] {
    if (machine_.keyboard.pushes != keysSeen_) {
      keysSeen_ = machine_.keyboard.pushes;
      sinceMs_ = machine_.NowMs();
    }
    // With the last key at 0 ms, a wait at 600000 ms still passes and one at 600001 aborts.
    if (machine_.NowMs() - sinceMs_ <= kLimitMs) return;
    std::fprintf(stderr, "the program is still busy %lld ms of virtual time after the last key: a hang\n",
                 static_cast<long long>(kLimitMs));
    for (const std::string& row : testing_session::ScreenView(machine_.video).Rows()) {
      std::fprintf(stderr, "%s\n", row.c_str());
    }
    std::abort();
  });
}

void ShowEndOfRun(const platform::Machine& machine, int exitCode) {
  if (std::getenv("KELDRA_FUZZ_SHOW") == nullptr) return;
  std::fprintf(stderr, "exit code %d at %lld ms\n", exitCode, static_cast<long long>(machine.NowMs()));
  for (const std::string& row : testing_session::ScreenView(machine.video).Rows()) {
    std::fprintf(stderr, "%s\n", row.c_str());
  }
}

}  // namespace fuzz_support
