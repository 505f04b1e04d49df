/*
 * Gives a test a fresh current directory for as long as the object lives, with helpers that
 * resolve names against its path. The current directory belongs to the whole process, so two of
 * these objects must be nested, not interleaved.
 */
#include "tests/testing/working_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace testing_session {

namespace fs = std::filesystem;

WorkingDirectory::WorkingDirectory() : start_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "keldra_test.XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "no temporary directory";
    return;
  }
  path_ = pattern;
  fs::current_path(path_);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  // Leaves the directory before removing it; the error code keeps the destructor from throwing.
  fs::current_path(start_, ignored);
  // Empty when the constructor could not make a directory, so there is nothing to remove.
  if (path_.empty()) return;
  // A test may have taken its own rights away (a read-only directory).
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void WorkingDirectory::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

void WorkingDirectory::WriteLines(std::string_view name,
                                  std::initializer_list<std::string_view> lines) const {
  // The lines "a" and "b" become the six bytes a CR LF b CR LF.
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  Write(name, text);
}

std::string WorkingDirectory::Read(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WorkingDirectory::Exists(std::string_view name) const {
  return fs::exists(path_ / std::string(name));
}

}  // namespace testing_session
