// ft980sim: the simulated FT-980 served on a pseudo-terminal (for CAT
// clients and end-to-end tests) or on a real serial device. One loop: poll
// for client bytes, feed the radio, and write its bytes at their wire times.
// A pty has no baud rate, so the program paces the bytes itself at 4800 baud
// 8N2; on a real device the kernel does.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "ft980sim/options.h"
#include "ft980sim/radio.h"
#include "ft980sim/sim_line.h"
#include "ft980sim/wire_pacer.h"

namespace {

// Set by the signal handler; the only way a signal can reach the loop.
volatile std::sig_atomic_t gStopRequested = 0;

void OnStopSignal(int) {
  gStopRequested = 1;
}

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: poll and sleep return so the loop sees the request
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

int64_t NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void SleepUntilUs(int64_t deadlineUs) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(deadlineUs / 1000000);
  ts.tv_nsec = static_cast<long>(deadlineUs % 1000000) * 1000;
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
}

// The descriptors being served; closes them when the program ends.
struct Port {
  int fd = -1;      // the pty master or the device
  int holdFd = -1;  // our own handle on the pty slave: it keeps the pty alive between clients
  bool device = false;

  Port() = default;
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;
  ~Port() {
    if (device && fd >= 0) {
      int lines = TIOCM_RTS | TIOCM_DTR;
      ioctl(fd, TIOCMBIC, &lines);
    }
    if (holdFd >= 0) close(holdFd);
    if (fd >= 0) close(fd);
  }
};

bool OpenPty(Port& port, std::string& slavePath, std::string& error) {
  port.fd = posix_openpt(O_RDWR | O_NOCTTY);
  if (port.fd < 0 || grantpt(port.fd) != 0 || unlockpt(port.fd) != 0) {
    error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  char name[128];
  if (ptsname_r(port.fd, name, sizeof name) != 0) {
    error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  slavePath = name;
  port.holdFd = open(name, O_RDWR | O_NOCTTY);
  if (port.holdFd < 0) {
    error = std::string("cannot open ") + name + ": " + std::strerror(errno);
    return false;
  }
  termios tio{};
  tcgetattr(port.holdFd, &tio);
  cfmakeraw(&tio);
  cfsetispeed(&tio, B4800);
  cfsetospeed(&tio, B4800);
  tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
  tcsetattr(port.holdFd, TCSANOW, &tio);
  fcntl(port.fd, F_SETFL, fcntl(port.fd, F_GETFL) | O_NONBLOCK);
  return true;
}

bool OpenDevice(Port& port, const std::string& path, std::string& error) {
  port.device = true;
  port.fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (port.fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  termios tio{};
  if (tcgetattr(port.fd, &tio) != 0) {
    error = path + " is not a serial device: " + std::strerror(errno);
    return false;
  }
  cfmakeraw(&tio);
  cfsetispeed(&tio, B4800);
  cfsetospeed(&tio, B4800);
  tio.c_cflag &= ~(CSIZE | PARENB | CRTSCTS);
  tio.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD | HUPCL;
  if (tcsetattr(port.fd, TCSANOW, &tio) != 0) {
    error = "cannot set up " + path + ": " + std::strerror(errno);
    return false;
  }
  tcflush(port.fd, TCIOFLUSH);
  int rts = TIOCM_RTS;
  ioctl(port.fd, TIOCMBIC, &rts);
  int dtr = TIOCM_DTR;
  ioctl(port.fd, TIOCMBIS, &dtr);
  return true;
}

struct InFlight {
  int64_t dueUs;
  uint8_t byte;
};

int Serve(Port& port, ft980sim::Ft980& radio) {
  const int64_t slowUs = static_cast<int64_t>(radio.faults().slowMs) * 1000;
  const int64_t byteUs =
      (port.device ? 0 : static_cast<int64_t>(ft980sim::kRadioLineSettings.ByteMs() * 1000.0 + 0.5)) + slowUs;
  ft980sim::WirePacer pacer;
  std::deque<InFlight> outgoing;
  bool signalOut = false;
  bool hungUp = false;

  while (!gStopRequested) {
    int64_t now = NowUs();
    while (!outgoing.empty() && outgoing.front().dueUs <= now) {
      // With no client reading, a full pty buffer loses bytes, as a wire would.
      ssize_t n = write(port.fd, &outgoing.front().byte, 1);
      (void)n;
      outgoing.pop_front();
    }
    if (port.device) {
      // Null modem: the client's RTS arrives as our CTS; our RTS is its CTS.
      int lines = 0;
      if (ioctl(port.fd, TIOCMGET, &lines) == 0) radio.SetRts((lines & TIOCM_CTS) != 0);
      bool signal = radio.Cts();
      if (signal != signalOut) {
        int rts = TIOCM_RTS;
        ioctl(port.fd, signal ? TIOCMBIS : TIOCMBIC, &rts);
        signalOut = signal;
      }
    }

    int timeoutMs = -1;
    if (!outgoing.empty()) {
      int64_t waitUs = outgoing.front().dueUs - now;
      if (waitUs < 1000) {
        SleepUntilUs(outgoing.front().dueUs);
        continue;
      }
      timeoutMs = static_cast<int>(waitUs / 1000);
    }
    if (port.device && (timeoutMs < 0 || timeoutMs > 10)) timeoutMs = 10;  // modem lines are polled
    if (hungUp) {
      // No client on the pty: look again now and then instead of spinning on POLLHUP.
      poll(nullptr, 0, 50);
      hungUp = false;
    }

    pollfd pfd{port.fd, POLLIN, 0};
    int ready = poll(&pfd, 1, timeoutMs);
    if (ready < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "ft980sim: poll: %s\n", std::strerror(errno));
      return 1;
    }
    if (ready == 0) continue;
    if (pfd.revents & POLLIN) {
      uint8_t buf[256];
      ssize_t n = read(port.fd, buf, sizeof buf);
      if (n > 0) {
        const int64_t at = NowUs();
        for (ssize_t i = 0; i < n; ++i) {
          radio.Receive(buf[i]);
          for (uint8_t b : radio.TakeOutput()) outgoing.push_back({pacer.Schedule(at, byteUs), b});
        }
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EIO) {
        std::fprintf(stderr, "ft980sim: read: %s\n", std::strerror(errno));
        return 1;
      }
      hungUp = true;  // EIO or end of file: the client side is closed
    } else if (pfd.revents & (POLLHUP | POLLERR)) {
      if (port.device && (pfd.revents & POLLERR)) {
        std::fprintf(stderr, "ft980sim: the device failed\n");
        return 1;
      }
      hungUp = true;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ft980sim::ProgramOptions options;
  std::string error;
  if (!ft980sim::ParseProgramOptions(args, options, error)) {
    std::fprintf(stderr, "ft980sim: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(ft980sim::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(ft980sim::VersionText().c_str(), stdout);
    return 0;
  }
  InstallSignalHandlers();

  ft980sim::Ft980 radio;
  radio.SetFaults(options.faults);
  radio.SetSignals(ft980sim::SignalSchedule(options.signals10Hz));
  if (options.trace) {
    radio.SetTrace([](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
    });
  }

  Port port;
  if (options.pty) {
    std::string path;
    if (!OpenPty(port, path, error)) {
      std::fprintf(stderr, "ft980sim: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
  } else if (!OpenDevice(port, options.device, error)) {
    std::fprintf(stderr, "ft980sim: %s\n", error.c_str());
    return 1;
  }
  return Serve(port, radio);
}
