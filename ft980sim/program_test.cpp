// The ft980sim program on a pseudo-terminal: it prints the path, echoes a
// frame and answers the confirmation at wire speed, and ends on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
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

bool IsPoll(long number) {
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

// ft980sim --pty as a child of the test, with more options when given;
// ends it with SIGTERM.
class SimProgram {
 public:
  explicit SimProgram(const char* option = nullptr) {
    int out[2];
    if (pipe(out) != 0 || pipe(err_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err_[1], STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      execl(FT980SIM_PATH, FT980SIM_PATH, "--pty", option, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    close(err_[1]);
    path_ = ReadLine(out[0], 5000);
    close(out[0]);
  }
  ~SimProgram() {
    if (pid_ > 0 && status_ < 0) Stop();
    close(err_[0]);
  }
  // A line of its standard error.
  std::string ErrorLine() { return ReadLine(err_[0], 2000); }
  SimProgram(const SimProgram&) = delete;
  SimProgram& operator=(const SimProgram&) = delete;

  const std::string& path() const { return path_; }
  pid_t pid() const { return pid_; }
  // The times the simulator blocked, as /proc counts them.
  long Blocks() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    }
    return -1;
  }
  // Waits until the simulator blocked again after blocksBefore and sits in
  // its wait for a client (a poll of no descriptors, as the system call it
  // is in shows): it saw the last client go since, and dropped what that
  // one left. False if it never gets there.
  bool WaitsForAClientSince(long blocksBefore) const {
    const std::string file = "/proc/" + std::to_string(pid_) + "/syscall";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
      const bool blockedSince = Blocks() > blocksBefore;
      std::ifstream in(file);
      long number = -1;
      std::string fds, count;
      if (blockedSince && in >> number >> fds >> count && IsPoll(number) && fds == "0x0" && count == "0x0") {
        return true;
      }
      poll(nullptr, 0, 1);
    }
    return false;
  }
  // A client of the pty, raw, as a CAT program opens it.
  int Connect(int flags = 0) const {
    int fd = open(path_.c_str(), O_RDWR | O_NOCTTY | flags);
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    return fd;
  }
  // The wait status after SIGTERM.
  int Stop() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
    return status;
  }

 private:
  pid_t pid_ = -1;
  std::string path_;
  int status_ = -1;
  int err_[2] = {-1, -1};
};

const std::vector<uint8_t> kToggle(5, 0);
const std::vector<uint8_t> kConfirm = {0, 0, 0, 0, 0x0B};
const std::vector<uint8_t> kReadStatus = {0, 0, 0, 0, 0x01};

bool Send(int fd, const std::vector<uint8_t>& bytes) {
  return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

TEST(Program, ServesAPseudoTerminal) {
  SimProgram sim;
  ASSERT_EQ(sim.path().rfind("/dev/pts/", 0), 0u) << sim.path();

  int fd = sim.Connect();
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(Send(fd, kToggle));
  EXPECT_EQ(ReadBytes(fd, 5, 2000), std::vector<uint8_t>(5, 0));
  ASSERT_TRUE(Send(fd, kConfirm));
  std::vector<uint8_t> reply = ReadBytes(fd, 148, 2000);
  ASSERT_EQ(reply.size(), 148u);
  EXPECT_EQ(reply[148 - 27], 1);       // position 27: under external control
  EXPECT_EQ(reply[148 - 2], 0x01);     // position 2: 14.250 00 MHz starts 01
  EXPECT_EQ(reply[147] & 0x20, 0x20);  // position 1, last: on the VFO
  EXPECT_TRUE(ReadBytes(fd, 1, 50).empty());
  close(fd);

  int status = sim.Stop();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The trace on standard error: each line has the local time first, then
// what the client's own trace says.
TEST(Program, TracesEveryFrameWithItsTime) {
  SimProgram sim("--trace");
  int fd = sim.Connect();
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(Send(fd, kReadStatus));
  ASSERT_EQ(ReadBytes(fd, 5, 2000), kReadStatus);
  close(fd);
  const std::regex time("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9]{3} ");
  for (const char* expected : {"> 00 00 00 00 01  CmdReadStatus", "< 00 00 00 00 01  echo"}) {
    const std::string line = sim.ErrorLine();
    EXPECT_TRUE(std::regex_match(line.substr(0, 13), time)) << line;
    EXPECT_EQ(line.substr(std::min<size_t>(13, line.size())), expected);
  }
}

// A client that writes a whole frame at once (as a program without a
// UART's pacing does) still has it reach the radio byte by byte at 4800
// baud, the first byte too: the echo's last byte comes ten character
// times after the write.
TEST(Program, AFrameWrittenAtOnceCrossesTheWireByteByByte) {
  SimProgram sim;
  int fd = sim.Connect();
  ASSERT_GE(fd, 0);
  // Not under external control: the radio echoes and answers nothing. The
  // first frame finds the simulator awake.
  ASSERT_TRUE(Send(fd, kReadStatus));
  ASSERT_EQ(ReadBytes(fd, 5, 2000), kReadStatus);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Send(fd, kReadStatus));
  ASSERT_EQ(ReadBytes(fd, 5, 2000), kReadStatus);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  constexpr double kCharacterMs = 11 * 1000.0 / 4800;
  EXPECT_GE(ms, 10 * kCharacterMs - 0.2);
  close(fd);
}

long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A client that writes status requests as fast as it can: the radio takes
// them at the wire rate and answers one at a time, so the pty pushes back
// on the writer and nothing piles up in the simulator.
TEST(Program, AClientTooFastIsHeldBackAndNothingPilesUp) {
  SimProgram sim;
  int fd = sim.Connect(O_NONBLOCK);
  ASSERT_GE(fd, 0);
  std::vector<uint8_t> flood;
  for (int i = 0; i < 100000; ++i) {
    const auto& frame = i == 0 ? kToggle : kReadStatus;  // capture first: every request is answered
    flood.insert(flood.end(), frame.begin(), frame.end());
    flood.insert(flood.end(), kConfirm.begin(), kConfirm.end());
  }
  size_t accepted = 0;
  size_t answered = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    ssize_t n = write(fd, flood.data() + accepted, flood.size() - accepted);
    if (n > 0) accepted += static_cast<size_t>(n);
    uint8_t buf[4096];
    while ((n = read(fd, buf, sizeof buf)) > 0) answered += static_cast<size_t>(n);
    pollfd p{fd, POLLIN | POLLOUT, 0};
    poll(&p, 1, 10);
  }
  EXPECT_LT(accepted, 200u * 1024) << "of " << flood.size() << " bytes";
  EXPECT_GT(answered, 0u);
  EXPECT_LT(ResidentKb(sim.pid()), 32 * 1024);
  close(fd);
}

// Each client starts on a frame of its own: neither half a frame nor the
// unread rest of an answer is left for the next one.
TEST(Program, EveryClientStartsANewFrame) {
  SimProgram sim;
  int fd = sim.Connect();
  ASSERT_TRUE(Send(fd, {0x55, 0x55}));
  close(fd);
  ASSERT_TRUE(sim.WaitsForAClientSince(sim.Blocks()));

  fd = sim.Connect();
  ASSERT_TRUE(Send(fd, kToggle));
  ASSERT_EQ(ReadBytes(fd, 5, 2000), kToggle);
  ASSERT_TRUE(Send(fd, kConfirm));
  EXPECT_EQ(ReadBytes(fd, 10, 2000).size(), 10u);  // then gone before the rest of 148 bytes
  close(fd);
  ASSERT_TRUE(sim.WaitsForAClientSince(sim.Blocks()));

  fd = sim.Connect();
  ASSERT_TRUE(Send(fd, kReadStatus));
  EXPECT_EQ(ReadBytes(fd, 5, 2000), kReadStatus) << "the echo of this client's frame";
  EXPECT_TRUE(ReadBytes(fd, 1, 100).empty());
  ASSERT_TRUE(Send(fd, kConfirm));
  std::vector<uint8_t> reply = ReadBytes(fd, 148, 2000);
  ASSERT_EQ(reply.size(), 148u);
  EXPECT_EQ(reply[148 - 27], 1) << "the radio stays under external control";
  close(fd);
}

}  // namespace
