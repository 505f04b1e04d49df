#include "tests/fuzz/fuzz_keldra.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

#include "tests/testing/script_host.h"

namespace keldra_fuzz {

namespace fs = std::filesystem;

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

namespace {

// The folder of this process, removed when it ends normally.
class ProcessFolder {
 public:
  ProcessFolder() {
    std::string pattern = (fs::temp_directory_path() / "keldra_fuzz.XXXXXX").string();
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
  fs::current_path(start_, ignored);
}

void ScratchDirectory::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out{std::string(name), std::ios::binary | std::ios::trunc};
  out << bytes;
}

// The program's own start-up starts every subsystem itself.
FuzzKeldra::FuzzKeldra() : rig({.link = false}) {
  rig.sim = rig.AttachSimulator(1);
  AnswerTurns();
}

FuzzKeldra::FuzzKeldra(std::unique_ptr<platform::SerialLine> com1) : rig({.link = false}) {
  rig.machine.AttachSerial(1, std::move(com1));
  AnswerTurns();
}

void FuzzKeldra::AnswerTurns() {
  rig.host.OnTestsTurn([this](platform::Machine& machine) {
    if (turnsLeft_ <= 0 || answers_.empty()) machine.Exit(testing_session::kScriptSpent);
    --turnsLeft_;
    machine.keyboard.Push(answers_[next_]);
    next_ = (next_ + 1) % answers_.size();
  });
}

void FuzzKeldra::Answer(std::vector<platform::Key> keys, int turns) {
  answers_ = std::move(keys);
  next_ = 0;
  turnsLeft_ = turns;
}

void FuzzKeldra::RunProgram() {
  const int code = rig.ExitCodeOf([&] { k().mainLoop.RunStartup(); });
  fuzz_support::ShowEndOfRun(rig.machine, code);
}

}  // namespace keldra_fuzz
