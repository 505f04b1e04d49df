// A working directory of a test's own: made empty under the system's
// temporary directory and entered; on leaving, the test is back where it
// started and the directory is gone. Files the program reads and writes
// (KELDRA.CFG, menus, logs) are made and read here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_session {

class WorkingDirectory {
 public:
  WorkingDirectory();
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file with exactly these bytes.
  void Write(std::string_view name, std::string_view bytes) const;
  // Lines joined with CR LF, each one ended by it.
  void WriteLines(std::string_view name, std::initializer_list<std::string_view> lines) const;
  // The bytes of a file; empty when it is not there.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::filesystem::path start_;
  std::filesystem::path path_;
};

}  // namespace testing_session
