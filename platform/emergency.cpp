#include "platform/emergency.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform {
namespace {

// The signal handlers read these, so they are plain fixed-size globals that
// need no allocation and no locking.
constexpr int kMaxLines = 8;
constexpr int kMaxText = 64;
constexpr int kMaxResetBytes = 128;
// How long a program asked to end may take to reach a wait.
constexpr unsigned kDeadlineSeconds = 1;

struct LineSlot {
  volatile std::sig_atomic_t fd = -1;  // -1 while free or being changed
  bool record = false;                 // a record gets text, a device TIOCMBIC
  char text[kMaxText] = {};
  int length = 0;
};
LineSlot gLines[kMaxLines];

struct TerminalRecord {
  volatile std::sig_atomic_t fd = -1;  // -1 while nothing is registered or it is being changed
  termios saved{};
  char reset[kMaxResetBytes] = {};
  int resetLength = 0;
};
TerminalRecord gTerminal;

volatile std::sig_atomic_t gEndSignal = 0;  // the first ending signal, 0 if none
volatile std::sig_atomic_t gEndTaken = 0;
volatile std::sig_atomic_t gSuspensions = 0;
volatile std::sig_atomic_t gContinuations = 0;

// Whose default action ends the process (the real-time signals too, below).
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,  SIGPIPE,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

template <typename Each>
void ForEachEndingSignal(Each each) {
  for (int sig : kEndingSignals) each(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndingSignal([&](int sig) { sigaddset(&set, sig); });
  return set;
}

void WriteAll(int fd, const char* p, int left) {
  while (left > 0) {
    ssize_t n = write(fd, p, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<int>(n);
  }
}

void DropLines() {
  for (const LineSlot& slot : gLines) {
    int fd = slot.fd;
    if (fd < 0) continue;
    if (slot.record) {
      WriteAll(fd, slot.text, slot.length);
    } else {
      int lines = TIOCM_RTS | TIOCM_DTR;
      ioctl(fd, TIOCMBIC, &lines);
    }
  }
}

void RestoreTerminal() {
  int fd = gTerminal.fd;
  if (fd < 0) return;
  WriteAll(fd, gTerminal.reset, gTerminal.resetLength);
  tcsetattr(fd, TCSANOW, &gTerminal.saved);
}

[[noreturn]] void EndNow(int sig) {
  DropLines();
  RestoreTerminal();
  _exit(128 + sig);
}

// Runs with the ending signals blocked.
void AskForEnd(int sig) {
  // The second word: the program had its chance. The deadline's SIGALRM
  // comes this way too.
  if (gEndSignal != 0) EndNow(gEndSignal);
  gEndSignal = sig;
  DropLines();
  alarm(kDeadlineSeconds);
}

void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  AskForEnd(sig);
  errno = savedErrno;
}

void OnStopSignal(int) {
  const int savedErrno = errno;
  DropLines();
  RestoreTerminal();
  // Stop as the default action would, so that in an orphaned process group
  // (nobody there to continue it) the system discards the stop as usual.
  struct sigaction dfl {
  }, ours{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &ours);
  sigset_t stop, mask;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);  // pending: blocked while its handler runs
  sigprocmask(SIG_UNBLOCK, &stop, &mask);
  // Stopped until SIGCONT.
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  gSuspensions = gSuspensions + 1;
  errno = savedErrno;
}

void OnContinue(int) {
  gContinuations = gContinuations + 1;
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

void Install(int sig, void (*handler)(int), const sigset_t& mask, int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

// Copies as much of the text as the buffer holds; the length copied.
template <size_t N>
int CopyBounded(char (&buffer)[N], const char* text) {
  size_t length = text == nullptr ? 0 : std::strlen(text);
  if (length > N) length = N;
  if (length > 0) std::memcpy(buffer, text, length);
  return static_cast<int>(length);
}

void UnregisterLine(int fd, bool record) {
  for (LineSlot& slot : gLines) {
    if (slot.fd == fd && slot.record == record) slot.fd = -1;
  }
}

void RegisterLine(int fd, bool record, const char* text) {
  UnregisterLine(fd, record);
  for (LineSlot& slot : gLines) {
    if (slot.fd != -1) continue;
    slot.record = record;
    slot.length = CopyBounded(slot.text, text);
    slot.fd = fd;
    return;
  }
}

}  // namespace

void InstallSignalHandlers() {
  const sigset_t ending = EndingSignals();
  // No SA_RESTART: a blocking poll or waitpid returns, so the machine sees
  // the request at once.
  ForEachEndingSignal([&](int sig) { Install(sig, OnEndingSignal, ending, 0); });
  Install(SIGTSTP, OnStopSignal, ending, SA_RESTART);
  sigset_t none;
  sigemptyset(&none);
  Install(SIGCONT, OnContinue, none, SA_RESTART);
  sigset_t all;
  sigfillset(&all);
  for (int sig : kCrashSignals) Install(sig, OnCrashSignal, all, 0);
}

int TakeExitSignal() {
  if (gEndSignal == 0 || gEndTaken != 0) return 0;
  gEndTaken = 1;
  return gEndSignal;
}

bool ExitRequested() {
  return gEndSignal != 0;
}

void RequestExit(int sig) {
  sigset_t ending = EndingSignals(), saved;
  sigprocmask(SIG_BLOCK, &ending, &saved);
  AskForEnd(sig);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
}

unsigned Suspensions() {
  return static_cast<unsigned>(gSuspensions);
}

unsigned Continuations() {
  return static_cast<unsigned>(gContinuations);
}

void RegisterSerialFd(int fd) {
  RegisterLine(fd, false, nullptr);
}

void UnregisterSerialFd(int fd) {
  UnregisterLine(fd, false);
}

void RegisterLineRecord(int fd, const char* text) {
  RegisterLine(fd, true, text);
}

void UnregisterLineRecord(int fd) {
  UnregisterLine(fd, true);
}

void RegisterTerminal(int fd, const termios& saved, const char* resetSequence) {
  gTerminal.fd = -1;
  gTerminal.saved = saved;
  gTerminal.resetLength = CopyBounded(gTerminal.reset, resetSequence);
  gTerminal.fd = fd;
}

void UnregisterTerminal() {
  gTerminal.fd = -1;
}

// Only async-signal-safe calls: ioctl, write, tcsetattr.
void EmergencyRestore() {
  DropLines();
  RestoreTerminal();
}

}  // namespace platform
