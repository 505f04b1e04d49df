#include "platform/host_serial_line.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/emergency.h"

namespace platform {

namespace {

struct Speed {
  int baud;
  speed_t code;
};

constexpr std::array<Speed, 16> kSpeeds = {{{50, B50},
                                            {75, B75},
                                            {110, B110},
                                            {134, B134},
                                            {150, B150},
                                            {200, B200},
                                            {300, B300},
                                            {600, B600},
                                            {1200, B1200},
                                            {1800, B1800},
                                            {2400, B2400},
                                            {4800, B4800},
                                            {9600, B9600},
                                            {19200, B19200},
                                            {38400, B38400},
                                            {57600, B57600}}};
constexpr Speed kFastest = {115200, B115200};

// The standard speed closest to what the divisor gives (115 200 / 7 is no
// speed a tty knows).
speed_t NearestSpeed(int baud) {
  Speed best = kFastest;
  for (const Speed& speed : kSpeeds) {
    if (std::abs(speed.baud - baud) < std::abs(best.baud - baud)) best = speed;
  }
  return best.code;
}

tcflag_t SizeFlag(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

// Bytes the tty would not take at once wait here; beyond this the line is
// plainly not draining and further bytes are dropped.
constexpr size_t kMaxQueued = 4096;
constexpr size_t kChunk = 256;

class HostSerialLine final : public SerialLine {
 public:
  explicit HostSerialLine(int fd) : fd_(fd) {
    RegisterSerialFd(fd_);
    // A pseudo-terminal has no modem lines; that is found once here rather
    // than by a refused ioctl at every look.
    int bits = 0;
    hasModemLines_ = ioctl(fd_, TIOCMGET, &bits) == 0;
    // Opening a tty raises DTR and RTS; the UART behind it starts with both
    // low, and RTS keys the radio's transmitter.
    SetOutputs({}, 0);
  }

  ~HostSerialLine() override {
    SetOutputs({}, 0);
    UnregisterSerialFd(fd_);
    close(fd_);
  }

  HostSerialLine(const HostSerialLine&) = delete;
  HostSerialLine& operator=(const HostSerialLine&) = delete;

  // The byte waits for Flush, which the machine calls before it sleeps: a
  // frame the UART sends in one go reaches the device in one write, and the
  // device (or the far end of a pty) spends the wire time.
  void Transmit(uint8_t byte, int64_t /*nowUs*/) override {
    if (queued_.size() < kMaxQueued) queued_.push_back(byte);
  }

  void Flush() override {
    while (!queued_.empty()) {
      uint8_t chunk[kChunk];
      size_t n = 0;
      for (auto it = queued_.begin(); it != queued_.end() && n < sizeof chunk; ++it) chunk[n++] = *it;
      ssize_t written = write(fd_, chunk, n);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (written < 0) {
        queued_.clear();  // the device is gone (a pty whose other end closed)
        return;
      }
      queued_.erase(queued_.begin(), queued_.begin() + written);
    }
  }

  bool Receive(uint8_t& byte, int64_t /*nowUs*/) override {
    if (readPos_ == readLen_) {
      ssize_t got = read(fd_, readBuffer_.data(), readBuffer_.size());
      // Nothing yet, or the other end went away; a short read took all the
      // descriptor had.
      readable_ = got == static_cast<ssize_t>(readBuffer_.size());
      if (got <= 0) return false;
      readPos_ = 0;
      readLen_ = static_cast<size_t>(got);
    }
    byte = readBuffer_[readPos_++];
    return true;
  }

  void SetSettings(const LineSettings& settings) override {
    termios modes{};
    if (tcgetattr(fd_, &modes) != 0) return;
    SetTermiosFormat(modes, settings);
    tcsetattr(fd_, TCSANOW, &modes);
  }

  void SetOutputs(const ModemOutputs& outputs, int64_t /*nowUs*/) override {
    Flush();
    // A pseudo-terminal has no modem lines: these fail and that is fine.
    // Once the program is asked to end (the handler dropped the lines), no
    // line goes up again on the way out.
    int raise = ExitRequested() ? 0 : (outputs.dtr ? TIOCM_DTR : 0) | (outputs.rts ? TIOCM_RTS : 0);
    int drop = (TIOCM_DTR | TIOCM_RTS) & ~raise;
    if (raise) ioctl(fd_, TIOCMBIS, &raise);
    if (drop) ioctl(fd_, TIOCMBIC, &drop);
  }

  ModemInputs Inputs(int64_t /*nowUs*/) override {
    int bits = 0;
    if (!hasModemLines_ || ioctl(fd_, TIOCMGET, &bits) != 0) return {};
    return {(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_RNG) != 0,
            (bits & TIOCM_CAR) != 0};
  }

  // Bytes already read from the descriptor do not make it readable again;
  // the descriptor is read only once a poll has found it readable.
  int64_t NextEventUs() const override { return readPos_ < readLen_ || readable_ ? 0 : kNever; }

  int PollFd() const override { return fd_; }
  void Readable() override { readable_ = true; }

 private:
  int fd_;
  bool hasModemLines_ = false;
  std::deque<uint8_t> queued_;
  std::array<uint8_t, kChunk> readBuffer_{};
  size_t readPos_ = 0;
  size_t readLen_ = 0;
  bool readable_ = false;
};

std::string Reason(int error) {
  std::string text = std::strerror(error);
  if (error == EACCES) text += " (is your user in the dialout group?)";
  return text;
}

}  // namespace

void SetTermiosFormat(termios& modes, const LineSettings& settings) {
  speed_t speed = NearestSpeed(settings.baud);
  cfsetispeed(&modes, speed);
  cfsetospeed(&modes, speed);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR);
  modes.c_cflag |= SizeFlag(settings.dataBits);
  if (settings.stopBits == 2) modes.c_cflag |= CSTOPB;
  switch (settings.parity) {
    case 'O': modes.c_cflag |= PARENB | PARODD; break;
    case 'E': modes.c_cflag |= PARENB; break;
    case 'M':  // stick parity: PARODD picks a parity bit of 1
      modes.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 'S': modes.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
}

namespace {

bool IsOwnTerminal(int fd) {
  struct stat device {};
  if (!isatty(fd) || fstat(fd, &device) != 0 || !S_ISCHR(device.st_mode)) return false;
  // The controlling terminal, by any name (/dev/tty, /dev/pts/N,
  // /proc/self/fd/0), or the terminal of a standard stream; a stream sent
  // to another device (/dev/null) is no terminal of the program.
  if (tcgetsid(fd) >= 0) return true;
  for (int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat other {};
    if (isatty(standard) && fstat(standard, &other) == 0 && other.st_rdev == device.st_rdev) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SerialLine> OpenHostSerialLine(const std::string& path, std::string& error) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path + ": " + Reason(errno);
    return nullptr;
  }
  // The program's own terminal is no radio: its modes would be changed
  // under the screen and left broken after exit.
  if (IsOwnTerminal(fd)) {
    error = "cannot use " + path + ": it is this program's own terminal";
    close(fd);
    return nullptr;
  }
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    error = isatty(fd) ? "cannot set up " + path + ": " + Reason(errno) : path + " is not a serial device";
    close(fd);
    return nullptr;
  }
  cfmakeraw(&modes);
  // HUPCL: DTR and RTS drop when the last descriptor closes, however the
  // program ends.
  modes.c_cflag |= CLOCAL | CREAD | HUPCL;
  modes.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &modes) != 0) {
    error = "cannot set up " + path + ": " + Reason(errno);
    close(fd);
    return nullptr;
  }
  return std::make_unique<HostSerialLine>(fd);
}

}  // namespace platform
