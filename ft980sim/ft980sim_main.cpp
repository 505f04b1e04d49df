// ft980sim: the simulated FT-980 served on a pseudo-terminal (for CAT
// clients and end-to-end tests) or on a real serial device. One loop: poll
// for client bytes, feed the radio, and write its bytes at their wire times.
// A pty has no baud rate, so the program paces the bytes itself at 4800 baud
// 8N2, the client's as well as the radio's; on a real device the kernel does.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "ft980/trace_lines.h"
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

// The local time of day in milliseconds, which begins every line of the
// trace as it begins the client's.
int64_t MsOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  return ((tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec) * int64_t{1000} + ts.tv_nsec / 1000000;
}

void SleepUntilUs(int64_t deadlineUs) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(deadlineUs / 1000000);
  ts.tv_nsec = static_cast<long>(deadlineUs % 1000000) * 1000;
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
}

// The descriptors being served; closes them when the program ends.
struct Port {
  int fd = -1;  // the pty master or the device
  bool device = false;
  std::string slavePath;  // of the pty

  Port() = default;
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;
  ~Port() {
    if (device && fd >= 0) {
      int lines = TIOCM_RTS | TIOCM_DTR;
      ioctl(fd, TIOCMBIC, &lines);
    }
    if (fd >= 0) close(fd);
  }
};

// The slave side is opened only to set its modes, which the pty keeps for
// every client. Nothing here holds it open: when the last client closes it,
// the master reports the hang-up.
bool OpenPty(Port& port, std::string& error) {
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
  port.slavePath = name;
  int slave = open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) {
    error = std::string("cannot open ") + name + ": " + std::strerror(errno);
    return false;
  }
  termios tio{};
  tcgetattr(slave, &tio);
  cfmakeraw(&tio);
  cfsetispeed(&tio, B4800);
  cfsetospeed(&tio, B4800);
  tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
  tcsetattr(slave, TCSANOW, &tio);
  close(slave);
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

// Bytes written for a client that closed the pty before reading them wait
// on the slave side for whoever opens it next; they are thrown away there.
void DropUnreadReplies(const Port& port) {
  if (port.device) {
    tcflush(port.fd, TCOFLUSH);
    return;
  }
  int slave = open(port.slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave < 0) return;
  tcflush(slave, TCIFLUSH);
  close(slave);
}

struct InFlight {
  int64_t dueUs;
  uint8_t byte;
};

// The radio takes no byte while more than one full answer (an echo and the
// whole status block) waits to go out, so whatever a client writes, the
// queue stays this short and a client too fast is held back by the pty.
constexpr size_t kMaxOutgoing = 5 + ft980sim::kStatusSize;
// With no client on the pty, how often to look for one.
constexpr int kNoClientPollMs = 50;

int Serve(Port& port, ft980sim::Ft980& radio) {
  const int64_t slowUs = static_cast<int64_t>(radio.faults().slowMs) * 1000;
  // Bytes cross the wire at 4800 baud 8N2 both ways; on a device the
  // kernel paces them.
  const int64_t wireUs =
      port.device ? 0 : static_cast<int64_t>(ft980sim::kRadioLineSettings.ByteMs() * 1000.0 + 0.5);
  const int64_t byteUs = wireUs + slowUs;
  ft980sim::WirePacer pacer;
  std::deque<InFlight> outgoing;
  // The client's byte on its way to the radio: it has crossed the wire at
  // dueUs. A client writes a whole frame at once; its bytes still reach the
  // radio one character time after another, the first one too.
  InFlight incoming{};
  bool crossing = false;
  int64_t wireFreeUs = 0;  // when the last client byte had crossed
  bool signalOut = false;

  while (!gStopRequested) {
    int64_t now = NowUs();
    while (!outgoing.empty() && outgoing.front().dueUs <= now) {
      // With no client reading, a full pty buffer loses bytes, as a wire would.
      ssize_t n = write(port.fd, &outgoing.front().byte, 1);
      (void)n;
      outgoing.pop_front();
    }
    if (crossing && incoming.dueUs <= now) {
      const int64_t at = incoming.dueUs;
      wireFreeUs = at;
      crossing = false;
      radio.Receive(incoming.byte);
      for (uint8_t b : radio.TakeOutput()) outgoing.push_back({pacer.Schedule(at, byteUs), b});
      // A byte the client wrote with it follows without a gap.
      uint8_t byte = 0;
      if (outgoing.size() < kMaxOutgoing && read(port.fd, &byte, 1) == 1) {
        incoming = {at + wireUs, byte};
        crossing = true;
      }
      continue;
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

    // One byte on the wire at a time: the pty holds the rest, as the
    // client's UART would.
    const bool inputWanted = !crossing && outgoing.size() < kMaxOutgoing;
    int64_t wakeUs = -1;
    if (!outgoing.empty()) wakeUs = outgoing.front().dueUs;
    if (crossing && (wakeUs < 0 || incoming.dueUs < wakeUs)) wakeUs = incoming.dueUs;
    int timeoutMs = -1;
    if (wakeUs >= 0) {
      int64_t waitUs = wakeUs - now;
      if (waitUs < 1000) {
        SleepUntilUs(wakeUs);
        continue;
      }
      timeoutMs = static_cast<int>(waitUs / 1000);
    }
    if (port.device && (timeoutMs < 0 || timeoutMs > 10)) timeoutMs = 10;  // modem lines are polled

    // Hang-up is reported even while no byte is wanted.
    pollfd pfd{port.fd, static_cast<short>(inputWanted ? POLLIN : 0), 0};
    int ready = poll(&pfd, 1, timeoutMs);
    if (ready < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "ft980sim: poll: %s\n", std::strerror(errno));
      return 1;
    }
    if (pfd.revents & (POLLHUP | POLLERR)) {
      if (port.device && (pfd.revents & POLLERR)) {
        std::fprintf(stderr, "ft980sim: the device failed\n");
        return 1;
      }
      // No client (the last one closed the line, perhaps before it was ever
      // seen): what it left unread or half sent goes with it, and the next
      // client starts a new frame.
      outgoing.clear();
      crossing = false;
      tcflush(port.fd, TCIFLUSH);
      DropUnreadReplies(port);
      radio.StartNewFrame();
      poll(nullptr, 0, kNoClientPollMs);
      continue;
    }
    if ((pfd.revents & POLLIN) == 0) continue;
    uint8_t byte = 0;
    ssize_t n = read(port.fd, &byte, 1);
    if (n == 1) {
      incoming = {std::max(NowUs(), wireFreeUs) + wireUs, byte};
      crossing = true;
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EIO) {
      std::fprintf(stderr, "ft980sim: read: %s\n", std::strerror(errno));
      return 1;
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
      const std::string stamped = ft980::TimeOfDayText(MsOfDay()) + " " + std::string(line) + "\n";
      std::fwrite(stamped.data(), 1, stamped.size(), stderr);
    });
  }

  Port port;
  if (options.pty) {
    if (!OpenPty(port, error)) {
      std::fprintf(stderr, "ft980sim: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", port.slavePath.c_str());
    std::fflush(stdout);
  } else if (!OpenDevice(port, options.device, error)) {
    std::fprintf(stderr, "ft980sim: %s\n", error.c_str());
    return 1;
  }
  return Serve(port, radio);
}
