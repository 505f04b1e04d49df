// The ft980sim program on a pseudo-terminal: it prints the path, echoes a
// frame and answers the confirmation at wire speed, and ends on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Reads up to count bytes, giving up after timeoutMs without progress.
std::vector<uint8_t> ReadBytes(int fd, size_t count, int timeoutMs) {
  std::vector<uint8_t> got;
  while (got.size() < count) {
    pollfd pfd{fd, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0) break;
    uint8_t buf[256];
    ssize_t n = read(fd, buf, std::min(sizeof buf, count - got.size()));
    if (n <= 0) break;
    got.insert(got.end(), buf, buf + n);
  }
  return got;
}

std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  for (;;) {
    pollfd pfd{fd, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0) break;
    char c = 0;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  return line;
}

TEST(Program, ServesAPseudoTerminal) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(FT980SIM_PATH, FT980SIM_PATH, "--pty", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string path = ReadLine(out[0], 5000);
  close(out[0]);
  ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;

  int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  termios tio{};
  tcgetattr(fd, &tio);
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);

  const uint8_t toggle[] = {0, 0, 0, 0, 0};
  ASSERT_EQ(write(fd, toggle, 5), 5);
  EXPECT_EQ(ReadBytes(fd, 5, 2000), std::vector<uint8_t>(5, 0));
  const uint8_t confirm[] = {0, 0, 0, 0, 0x0B};
  ASSERT_EQ(write(fd, confirm, 5), 5);
  std::vector<uint8_t> reply = ReadBytes(fd, 148, 2000);
  ASSERT_EQ(reply.size(), 148u);
  EXPECT_EQ(reply[148 - 27], 1);       // position 27: under external control
  EXPECT_EQ(reply[148 - 2], 0x01);     // position 2: 14.250 00 MHz starts 01
  EXPECT_EQ(reply[147] & 0x20, 0x20);  // position 1, last: on the VFO
  EXPECT_TRUE(ReadBytes(fd, 1, 50).empty());
  close(fd);

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
