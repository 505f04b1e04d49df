#include "platform/host_serial_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// A pty pair standing in for a serial device: the line opens the slave by
// its path, the test plays the far end on the master.
class HostSerialLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[128];
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    std::string error;
    line_ = OpenHostSerialLine(name, error);
    ASSERT_TRUE(line_) << error;
  }
  void TearDown() override {
    line_.reset();
    close(slave_);
    close(master_);
  }

  // Pty data crosses over asynchronously; wait briefly for it.
  static bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 2000) == 1;
  }
  // Waits until count bytes wait to be read at the descriptor (the pty
  // hands them over a moment after they were written).
  static bool WaitWaiting(int fd, int count) {
    for (int look = 0; look < 2000; ++look) {
      int waiting = 0;
      if (ioctl(fd, FIONREAD, &waiting) == 0 && waiting >= count) return true;
      poll(nullptr, 0, 1);
    }
    return false;
  }
  std::string ReadMaster(size_t count) {
    std::string got;
    while (got.size() < count && WaitReadable(master_)) {
      char buffer[64];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

  int master_ = -1, slave_ = -1;
  std::unique_ptr<SerialLine> line_;
};

TEST_F(HostSerialLineTest, CarriesBinaryBytesBothWays) {
  const std::string frame("\x00\x11\x13\x0A\xFF", 5);
  for (char ch : frame) line_->Transmit(static_cast<uint8_t>(ch), 0);
  line_->Flush();
  EXPECT_EQ(ReadMaster(frame.size()), frame) << "raw: no translation, no flow control";

  ASSERT_EQ(write(master_, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  std::string got;
  uint8_t byte = 0;
  while (got.size() < frame.size() && WaitReadable(line_->PollFd())) {
    while (line_->Receive(byte, 0)) got.push_back(static_cast<char>(byte));
  }
  EXPECT_EQ(got, frame);
  EXPECT_FALSE(line_->Receive(byte, 0));
}

// The bytes of a frame wait in the line until the machine flushes it before
// it sleeps: the device gets the frame in one write.
TEST_F(HostSerialLineTest, TransmittedBytesGoOutTogetherOnFlush) {
  for (char ch : std::string("frame")) line_->Transmit(static_cast<uint8_t>(ch), 0);
  pollfd p{master_, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 20), 0) << "nothing before the flush";
  line_->Flush();
  ASSERT_TRUE(WaitReadable(master_));
  char buffer[16];
  EXPECT_EQ(read(master_, buffer, sizeof buffer), 5) << "one write";
}

TEST_F(HostSerialLineTest, BufferedBytesAreDueAtOnce) {
  ASSERT_EQ(write(master_, "ab", 2), 2);
  ASSERT_TRUE(WaitWaiting(line_->PollFd(), 2));
  EXPECT_EQ(line_->NextEventUs(), SerialLine::kNever);
  uint8_t byte = 0;
  ASSERT_TRUE(line_->Receive(byte, 0));
  EXPECT_EQ(byte, 'a');
  // The second byte now sits in the line, not in the descriptor: polling the
  // descriptor would not wake for it.
  EXPECT_EQ(line_->NextEventUs(), 0);
  ASSERT_TRUE(line_->Receive(byte, 0));
  EXPECT_EQ(byte, 'b');
  EXPECT_EQ(line_->NextEventUs(), SerialLine::kNever);

  // A poll that found the descriptor readable makes a byte due: the UART
  // asks for it and the line reads it then.
  ASSERT_EQ(write(master_, "c", 1), 1);
  ASSERT_TRUE(WaitReadable(line_->PollFd()));
  line_->Readable();
  EXPECT_EQ(line_->NextEventUs(), 0);
  ASSERT_TRUE(line_->Receive(byte, 0));
  EXPECT_EQ(byte, 'c');
  EXPECT_EQ(line_->NextEventUs(), SerialLine::kNever) << "a short read took everything";
}

TEST(SetTermiosFormatTest, TurnsSettingsIntoFlags) {
  struct Case {
    LineSettings settings;
    speed_t speed;
    tcflag_t size;
    tcflag_t parityFlags;  // of PARENB | PARODD | CMSPAR
    bool twoStops;
  };
  const Case cases[] = {
      {{4800, 8, 'N', 2}, B4800, CS8, 0, true},
      {{9600, 7, 'E', 1}, B9600, CS7, PARENB, false},
      {{1200, 8, 'O', 1}, B1200, CS8, PARENB | PARODD, false},
      {{300, 7, 'M', 1}, B300, CS7, PARENB | PARODD | CMSPAR, false},
      {{38400, 6, 'S', 2}, B38400, CS6, PARENB | CMSPAR, true},
      {{16457, 5, 'N', 1}, B19200, CS5, 0, false},  // divisor 7: nearest standard speed
      {{115200, 8, 'N', 1}, B115200, CS8, 0, false},
      {{1, 8, 'N', 1}, B50, CS8, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.baud);
    termios modes{};
    cfmakeraw(&modes);
    // Left over from an earlier format: must not survive.
    modes.c_cflag |= CSTOPB | PARENB | PARODD | CMSPAR | CLOCAL | HUPCL;
    SetTermiosFormat(modes, c.settings);
    EXPECT_EQ(cfgetospeed(&modes), c.speed);
    EXPECT_EQ(cfgetispeed(&modes), c.speed);
    EXPECT_EQ(modes.c_cflag & CSIZE, c.size);
    EXPECT_EQ(modes.c_cflag & (PARENB | PARODD | CMSPAR), c.parityFlags);
    EXPECT_EQ((modes.c_cflag & CSTOPB) != 0, c.twoStops);
    EXPECT_EQ(modes.c_cflag & (CLOCAL | HUPCL), CLOCAL | HUPCL) << "other flags stay";
  }
}

// A pty keeps speed and stop bits but forces CS8 and no parity, so only
// those reach its termios.
TEST_F(HostSerialLineTest, SettingsReachTheDevice) {
  termios modes{};
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  EXPECT_EQ(modes.c_cflag & (CLOCAL | CREAD | HUPCL), CLOCAL | CREAD | HUPCL);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw";
  EXPECT_EQ(modes.c_iflag & (IXON | ICRNL), 0u);

  line_->SetSettings({4800, 8, 'N', 2});
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  EXPECT_EQ(cfgetospeed(&modes), B4800);
  EXPECT_NE(modes.c_cflag & CSTOPB, 0u);
  line_->SetSettings({9600, 8, 'N', 1});
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  EXPECT_EQ(cfgetospeed(&modes), B9600);
  EXPECT_EQ(modes.c_cflag & CSTOPB, 0u);
}

TEST_F(HostSerialLineTest, ModemLinesOnAPtyFailQuietlyAndReadLow) {
  line_->SetOutputs({true, true, false, true}, 0);
  ModemInputs inputs = line_->Inputs(0);
  EXPECT_FALSE(inputs.cts || inputs.dsr || inputs.ri || inputs.dcd);
  line_->SetOutputs({}, 0);
  // The line still works after the refused ioctls.
  line_->Transmit('k', 0);
  line_->Flush();
  EXPECT_EQ(ReadMaster(1), "k");
}

TEST(HostSerialLineOpenTest, ErrorsNameThePathAndTheCause) {
  std::string error;
  EXPECT_FALSE(OpenHostSerialLine("/nonexistent/ttyUSB9", error));
  EXPECT_EQ(error, "cannot open /nonexistent/ttyUSB9: No such file or directory");

  char path[] = "/tmp/keldra_not_a_tty_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_FALSE(OpenHostSerialLine(path, error));
  EXPECT_EQ(error, std::string(path) + " is not a serial device");
  if (geteuid() != 0) {
    chmod(path, 0);
    EXPECT_FALSE(OpenHostSerialLine(path, error));
    EXPECT_EQ(error, std::string("cannot open ") + path +
                         ": Permission denied (is your user in the dialout group?)");
  }
  unlink(path);
}

// A program's own terminal is refused by every name it goes by, in a child
// whose controlling terminal is a fresh pty; another pty is still a port.
TEST(HostSerialLine, RefusesTheProgramsOwnTerminal) {
  int master = -1, slave = -1, otherMaster = -1, otherSlave = -1;
  char name[128], otherName[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  ASSERT_EQ(openpty(&otherMaster, &otherSlave, otherName, nullptr, nullptr), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(10);
    dup2(slave, STDIN_FILENO);
    int failures = 0;
    std::string error;
    for (std::string path : {std::string("/dev/tty"), std::string(name), std::string("/proc/self/fd/0")}) {
      if (OpenHostSerialLine(path, error) || error.find("own terminal") == std::string::npos) ++failures;
    }
    if (!OpenHostSerialLine(otherName, error)) ++failures;
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {master, slave, otherMaster, otherSlave}) close(fd);
}

// A device that is no terminal is no serial device, even when a standard
// stream of the program is that device too (output sent to /dev/null).
TEST(HostSerialLine, ADeviceThatIsNoTerminalIsNotTakenForTheProgramsOwn) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    for (int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(null, standard);
    std::string error;
    if (OpenHostSerialLine("/dev/null", error)) _exit(1);
    _exit(error == "/dev/null is not a serial device" ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
