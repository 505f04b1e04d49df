#include "platform/emergency.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace platform {
namespace {

// The signal handlers read these, so they are plain fixed-size globals that
// need no allocation and no locking.
constexpr int kMaxSerialFds = 8;
constexpr int kMaxResetBytes = 128;

volatile std::sig_atomic_t gExitSignal = 0;
volatile std::sig_atomic_t gSerialFds[kMaxSerialFds] = {-1, -1, -1, -1, -1, -1, -1, -1};

struct TerminalRecord {
  volatile std::sig_atomic_t fd = -1;  // -1 while nothing is registered or it is being changed
  termios saved{};
  char reset[kMaxResetBytes] = {};
  int resetLength = 0;
};
TerminalRecord gTerminal;

constexpr int kExitSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnExitSignal(int sig) {
  gExitSignal = sig;
}

void OnCrashSignal(int sig) {
  EmergencyRestore();
  // Die as the signal would have: with the default action, raised again once
  // this handler returns (the signal is blocked until then).
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking poll returns so the machine sees the signal
  sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  for (int sig : kExitSignals) Install(sig, OnExitSignal);
  for (int sig : kCrashSignals) Install(sig, OnCrashSignal);
}

int TakeExitSignal() {
  int sig = gExitSignal;
  gExitSignal = 0;
  return sig;
}

void RegisterSerialFd(int fd) {
  for (auto& slot : gSerialFds) {
    if (slot == fd) return;
  }
  for (auto& slot : gSerialFds) {
    if (slot == -1) {
      slot = fd;
      return;
    }
  }
}

void UnregisterSerialFd(int fd) {
  for (auto& slot : gSerialFds) {
    if (slot == fd) slot = -1;
  }
}

void RegisterTerminal(int fd, const termios& saved, const char* resetSequence) {
  gTerminal.fd = -1;
  gTerminal.saved = saved;
  size_t length = resetSequence == nullptr ? 0 : std::strlen(resetSequence);
  if (length > sizeof gTerminal.reset) length = sizeof gTerminal.reset;
  std::memcpy(gTerminal.reset, resetSequence, length);
  gTerminal.resetLength = static_cast<int>(length);
  gTerminal.fd = fd;
}

void UnregisterTerminal() {
  gTerminal.fd = -1;
}

// Only async-signal-safe calls: ioctl, write, tcsetattr.
void EmergencyRestore() {
  for (auto& slot : gSerialFds) {
    int fd = slot;
    if (fd < 0) continue;
    int lines = TIOCM_RTS | TIOCM_DTR;
    ioctl(fd, TIOCMBIC, &lines);
  }
  int fd = gTerminal.fd;
  if (fd < 0) return;
  const char* p = gTerminal.reset;
  int left = gTerminal.resetLength;
  while (left > 0) {
    ssize_t n = write(fd, p, static_cast<size_t>(left));
    if (n <= 0) break;
    p += n;
    left -= static_cast<int>(n);
  }
  tcsetattr(fd, TCSANOW, &gTerminal.saved);
}

}  // namespace platform
