// The file a trace is appended to: created or appended, and nothing but a
// regular file, whatever stands under the name.
#include "platform/append_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/testing/working_directory.h"

namespace platform {
namespace {

TEST(AppendFile, CreatesAndThenAppends) {
  testing_session::WorkingDirectory dir;
  for (const char* text : {"one\n", "two\n"}) {
    std::string error;
    AppendFile file = AppendFile::Open("trace.txt", error);
    ASSERT_TRUE(file.IsOpen()) << error;
    file.Write(text);
    EXPECT_TRUE(file.failure().empty());
  }
  EXPECT_EQ(dir.Read("trace.txt"), "one\ntwo\n");
}

// What is not a regular file is refused, and a device not even opened: a
// serial port's lines would rise.
TEST(AppendFile, RefusesAnythingButARegularFile) {
  testing_session::WorkingDirectory dir;
  dir.Write("kept.txt", "kept\n");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("kept.txt", "link");
  std::filesystem::create_symlink("/dev/null", "device-link");
  std::filesystem::create_symlink("nowhere.txt", "dangling");
  struct Case {
    const char* path;
    const char* error;
  };
  const Case cases[] = {
      {"/dev/null", "cannot append to /dev/null: a device"},
      {"fifo", "cannot append to fifo: a fifo"},
      {"folder", "cannot append to folder: a directory"},
      {"link", "cannot append to link: a symbolic link (name the file itself)"},
      {"device-link", "cannot append to device-link: a symbolic link (name the file itself)"},
      {"dangling", "cannot append to dangling: a symbolic link (name the file itself)"},
      {"no/such/folder/trace.txt", "cannot create no/such/folder/trace.txt: No such file or directory"},
      {"kept.txt/trace.txt", "cannot create kept.txt/trace.txt: Not a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    AppendFile file = AppendFile::Open(c.path, error);
    EXPECT_FALSE(file.IsOpen()) << c.path;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(dir.Read("kept.txt"), "kept\n");
  EXPECT_FALSE(dir.Exists("nowhere.txt"));
}

TEST(AppendFile, AFileThatMayNotBeWrittenIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes any file";
  testing_session::WorkingDirectory dir;
  dir.Write("locked.txt", "");
  ASSERT_EQ(::chmod("locked.txt", 0444), 0);
  std::string error;
  EXPECT_FALSE(AppendFile::Open("locked.txt", error).IsOpen());
  EXPECT_EQ(error, "cannot append to locked.txt: Permission denied");
}

// A write that fails closes the file and keeps the reason for the
// operator: here the file may not grow past 10 bytes.
TEST(AppendFile, AFailedWriteStopsTheFileAndSaysWhy) {
  testing_session::WorkingDirectory dir;
  std::string error;
  AppendFile file = AppendFile::Open("trace.txt", error);
  ASSERT_TRUE(file.IsOpen()) << error;
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  sighandler_t savedSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 10;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  file.Write("0123456789abcdef\n");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedSignal);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.failure(), "trace.txt: File too large");
  file.Write("more\n");
  EXPECT_EQ(dir.Read("trace.txt"), "0123456789");
}

}  // namespace
}  // namespace platform
