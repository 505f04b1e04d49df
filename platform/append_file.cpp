#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// What stands under the name instead of a regular file.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link (name the file itself)";
  if (S_ISFIFO(mode)) return "a fifo";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

}  // namespace

AppendFile::~AppendFile() {
  Close();
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), failure_(std::move(other.failure_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    failure_ = std::move(other.failure_);
  }
  return *this;
}

void AppendFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

AppendFile AppendFile::Open(const std::string& path, std::string& error) {
  // A look first, so that nothing but a regular file is ever opened.
  struct stat st {};
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    error = "cannot append to " + path + ": " + KindOf(st.st_mode);
    return {};
  }
  // The name may change between the look and the open: no link is
  // followed, no open waits (a fifo), no terminal is taken, and what was
  // opened is looked at again.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int cause = errno;
    error = std::string(exists ? "cannot append to " : "cannot create ") + path + ": " +
            (cause == ELOOP ? KindOf(S_IFLNK) : std::strerror(cause));
    return {};
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "cannot append to " + path + ": " + KindOf(st.st_mode);
    return {};
  }
  AppendFile file;
  file.fd_ = fd;
  file.path_ = path;
  return file;
}

void AppendFile::Write(std::string_view text) {
  while (fd_ >= 0 && !text.empty()) {
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      failure_ = path_ + ": " + std::strerror(n < 0 ? errno : ENOSPC);
      Close();
    }
  }
}

}  // namespace platform
