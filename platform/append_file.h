// A text file that a program appends to by a path the operator named (a
// trace of the radio's line): not a DOS file, which keeps to the current
// directory and short names.
//
// Only a regular file is written, created when it is not there: a device, a
// fifo, a socket, a directory or a symbolic link under the name is refused,
// and a device is never opened at all, since opening a serial port raises
// its RTS, which keys a transmitter. Each text goes to the file at once, so
// what was written stays however the program ends.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AppendFile {
 public:
  AppendFile() = default;  // no file: nothing is written
  ~AppendFile();
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;

  // The file at path, or no file and the reason ("cannot create x: ...").
  static AppendFile Open(const std::string& path, std::string& error);

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // The whole text. After a write fails (the disk full, the file system
  // gone) the file is closed and failure() says why.
  void Write(std::string_view text);
  const std::string& failure() const { return failure_; }

 private:
  void Close();

  int fd_ = -1;
  std::string path_;
  std::string failure_;
};

}  // namespace platform
