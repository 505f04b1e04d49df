#include "platform/terminal.h"

// ncursesw is used here and nowhere else.
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/emergency.h"
#include "platform/key_table.h"

namespace platform {
namespace {

// Set by the SIGWINCH handler, looked at before drawing and reading.
volatile std::sig_atomic_t gResized = 0;
void OnResize(int) {
  gResized = 1;
}

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;

// DOS colour numbers (blue 1, green 2, cyan 3, red 4, magenta 5, brown 6,
// grey 7) in the order of curses and the terminal's palette.
constexpr std::array<short, 8> kDosToCurses = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Writes all of buf to the terminal, waiting while it is busy; output to a
// terminal that has gone away is dropped.
void WriteAll(int fd, const char* buf, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, buf, size);
    if (n > 0) {
      buf += n;
      size -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return;
    }
  }
}

// The UTF-8 screen needs a UTF-8 character type; the user's locale is used
// when it is one, else the C library's built-in UTF-8 locale.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// A terminfo string as bytes to write directly, without its padding
// delays ($<2>), which only curses' own output understands.
std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

// curses learns the size of the terminal from LINES and COLUMNS when it
// cannot ask the terminal itself; they are set for the moment it starts.
class SizeInEnvironment {
 public:
  SizeInEnvironment() {
    winsize ws{};
    if (ioctl(kOutputFd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
    Set("LINES", ws.ws_row, lines_);
    Set("COLUMNS", ws.ws_col, columns_);
    active_ = true;
  }
  ~SizeInEnvironment() {
    if (!active_) return;
    Put("LINES", lines_);
    Put("COLUMNS", columns_);
  }
  SizeInEnvironment(const SizeInEnvironment&) = delete;
  SizeInEnvironment& operator=(const SizeInEnvironment&) = delete;

 private:
  struct Saved {
    bool had = false;
    std::string value;
  };
  static void Set(const char* name, int value, Saved& saved) {
    if (const char* old = std::getenv(name)) saved = {true, old};
    setenv(name, std::to_string(value).c_str(), 1);
  }
  static void Put(const char* name, const Saved& saved) {
    if (saved.had) {
      setenv(name, saved.value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  Saved lines_;
  Saved columns_;
  bool active_ = false;
};

}  // namespace

struct TerminalHost::State {
  SCREEN* screen = nullptr;
  FILE* out = nullptr;  // curses writes here: the pipe to the terminal
  int pipeRead = -1;    // the other end, relayed to the terminal and counted
  size_t bytesWritten = 0;
  termios saved{};  // the terminal as it was found
  termios raw{};    // the terminal while the screen is up
  struct sigaction oldWinch {};
  std::string resetSequence;   // colours, cursor and the alternate screen, for a crash
  std::string attributeReset;  // colours and cursor
  // On the normal screen: what curses sends to enter and leave the
  // alternate screen, kept from the terminal.
  bool normalScreen = false;
  std::string enterAlternate;
  std::string leaveAlternate;
  bool open = false;
  bool suspended = false;
  bool foregroundBeforeShell = false;
  bool hungUp = false;  // the terminal went away: nothing more to read

  bool colour = false;
  int foregrounds = 8;  // 16 when bright text has colours of its own
  int backgrounds = 8;  // 16 when bright backgrounds have pairs of their own
  bool blink = true;    // attribute bit 7 blinks (else: bright background)

  bool linuxConsole = false;
  // The console's shift state changes without a byte on the terminal: it
  // is read again after this long.
  static constexpr int64_t kShiftStateMs = 55;
  int64_t shiftStateReadMs = 0;
  KeyDecoder decoder;
  std::vector<KeyEvent> events;
  // Keys decoded while the BIOS buffer was full: they stay with the
  // terminal, as typed-ahead bytes do in its own buffer, until there is
  // room (a paste into a note is not cut off at 15 keys).
  std::deque<Key> heldKeys;

  // What the screen is to show, and whether the terminal shows it yet.
  std::array<Cell, Video::kColumns * Video::kRows> shadow{};
  bool stale = true;
  bool tooSmall = false;
  int cursorColumn = 1;
  int cursorRow = 1;
  int cursorVisibility = 1;  // as curs_set counts: 0 hidden, 1 normal, 2 block
  int shownVisibility = -1;
  // The sequence that sets the cursor's shape, for the next relay.
  std::string cursorSequence;
  bool cursorHides = false;

  // Everything curses has written so far goes to the terminal. The pipe
  // holds any update whole, so a sequence is never split between reads.
  void Relay() {
    std::string bytes;
    char buf[16384];
    for (;;) {
      ssize_t n = read(pipeRead, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.append(buf, static_cast<size_t>(n));
      // A short read took all the pipe held: curses has finished writing.
      if (static_cast<size_t>(n) < sizeof buf) break;
    }
    if (!cursorSequence.empty()) {
      bytes.insert(cursorHides ? 0 : bytes.size(), cursorSequence);
      cursorSequence.clear();
    }
    if (bytes.empty()) return;
    if (normalScreen) {
      RemoveAll(bytes, enterAlternate);
      RemoveAll(bytes, leaveAlternate);
    }
    WriteAll(kOutputFd, bytes.data(), bytes.size());
    bytesWritten += bytes.size();
  }

  static void RemoveAll(std::string& bytes, const std::string& sequence) {
    if (sequence.empty()) return;
    for (size_t at = bytes.find(sequence); at != std::string::npos; at = bytes.find(sequence, at)) {
      bytes.erase(at, sequence.size());
    }
  }

  void EnterRawMode() { tcsetattr(kInputFd, TCSADRAIN, &raw); }
  void LeaveRawMode() { tcsetattr(kInputFd, TCSADRAIN, &saved); }
  void RegisterForSignals() { RegisterTerminal(kOutputFd, saved, resetSequence.c_str()); }

  // End of file, a hang-up or an error on the terminal: it is gone (a
  // closed window whose SIGHUP was ignored by the parent), and the program
  // ends as if the SIGHUP had come.
  void HangUp() {
    hungUp = true;
    RequestExit(SIGHUP);
  }

  // Drops what curses wrote but the terminal has not been sent yet.
  void DiscardPending() {
    cursorSequence.clear();
    char buf[4096];
    while (read(pipeRead, buf, sizeof buf) > 0) {
    }
  }

  // curses cannot see the terminal through its pipe: it is told the size.
  void TakeSize() {
    winsize ws{};
    if (ioctl(kOutputFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      resizeterm(ws.ws_row, ws.ws_col);
    }
  }

  short PairOf(int foreground, int background) const {
    // Pair 0 is fixed to grey on black; the combination that would have
    // number 0 (black on black) takes grey on black's number instead.
    int number = background * foregrounds + foreground;
    constexpr int kGreyOnBlack = 7;
    if (number == kGreyOnBlack) return 0;
    if (number == 0) return kGreyOnBlack;
    return static_cast<short>(number);
  }

  void SetUpColours() {
    colour = false;
    if (!has_colors() || tigetnum("colors") < 8 || start_color() != OK) return;
    colour = COLORS >= 8 && COLOR_PAIRS >= 64;
    if (!colour) return;
    foregrounds = COLORS >= 16 && COLOR_PAIRS >= 128 ? 16 : 8;
    backgrounds = COLORS >= 16 && COLOR_PAIRS >= 256 ? 16 : 8;
    for (int bg = 0; bg < backgrounds; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        short pair = PairOf(fg, bg);
        if (pair == 0) continue;
        init_pair(pair, static_cast<short>(kDosToCurses[fg & 7] + (fg & 8)),
                  static_cast<short>(kDosToCurses[bg & 7] + (bg & 8)));
      }
    }
  }

  void Draw(int index) {
    const Cell cell = shadow[index];
    char32_t code = Cp437ToUnicode(cell.ch);
    attr_t attrs = A_NORMAL;
    short pair = 0;
    const bool topBit = (cell.attr & 0x80) != 0;
    if (topBit && blink) attrs |= A_BLINK;
    if (colour) {
      int fg = cell.attr & 0x0F;
      int bg = (cell.attr >> 4) & 0x07;
      // A terminal of 8 colours shows a bright background as the plain one.
      if (topBit && !blink && backgrounds == 16) bg |= 0x08;
      if (foregrounds == 8 && (fg & 0x08) != 0) {
        attrs |= A_BOLD;
        fg &= 0x07;
      }
      pair = PairOf(fg, bg);
    } else {
      // A monochrome screen knows reverse video, bright and blink; black on
      // black shows nothing.
      if ((cell.attr & 0x70) != 0) attrs |= A_REVERSE;
      if ((cell.attr & 0x08) != 0) attrs |= A_BOLD;
      if ((cell.attr & 0x77) == 0) code = U' ';
    }
    wchar_t text[2] = {static_cast<wchar_t>(code), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    // The bottom-right cell is drawn but reports an error: the cursor cannot
    // move past it.
    mvwadd_wch(stdscr, index / Video::kColumns, index % Video::kColumns, &cc);
  }

  void ShowTooSmall() {
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    char text[96];
    std::snprintf(text, sizeof text, "Please enlarge this terminal to %d x %d (now %dx%d)", Video::kColumns,
                  Video::kRows, COLS, LINES);
    mvwaddnstr(stdscr, 0, 0, text, COLS);
    SetCursorVisibility(0);
  }

  void SetCursorVisibility(int visibility) {
    if (visibility == shownVisibility) return;
    // curs_set writes its sequence on its own; relayed with the update, it
    // goes in the same write: before the drawing when the cursor hides,
    // after it (where the update leaves the cursor) when it shows.
    static constexpr const char* kSequences[] = {"civis", "cnorm", "cvvis"};
    const std::string sequence = visibility >= 0 && visibility <= 2 ? Capability(kSequences[visibility]) : "";
    if (sequence.empty()) {
      curs_set(visibility);
    } else {
      cursorSequence = sequence;
      cursorHides = visibility == 0;
    }
    shownVisibility = visibility;
  }

  // Brings the terminal up to date with the shadow: changed cells were drawn
  // already; a stale screen is drawn whole.
  void Update() {
    const bool fits = LINES >= Video::kRows && COLS >= Video::kColumns;
    if (!fits) {
      ShowTooSmall();
      tooSmall = true;
      stale = true;
    } else {
      if (tooSmall) werase(stdscr);
      tooSmall = false;
      if (stale) {
        for (int i = 0; i < static_cast<int>(shadow.size()); ++i) Draw(i);
        stale = false;
      }
      SetCursorVisibility(cursorVisibility);
      wmove(stdscr, cursorRow - 1, cursorColumn - 1);
    }
    wnoutrefresh(stdscr);
    doupdate();
    Relay();
  }

  // Raw modes again and the whole screen drawn anew at the terminal's
  // size: after the shell or a stop the terminal may show anything.
  void TakeTerminalBack() {
    EnterRawMode();
    TakeSize();
    shownVisibility = -1;
    clearok(curscr, TRUE);
    stale = true;
    Update();
  }

  void TakeResize() {
    if (gResized == 0) return;
    gResized = 0;
    TakeSize();
    clearok(curscr, TRUE);
    stale = true;
    Update();
  }
};

TerminalHost::TerminalHost() : state_(std::make_unique<State>()) {}

TerminalHost::~TerminalHost() {
  Restore();
}

std::unique_ptr<TerminalHost> TerminalHost::Open(std::string& error, TerminalScreen screen) {
  if (!isatty(kInputFd)) {
    error = "standard input is not a terminal";
    return nullptr;
  }
  if (!isatty(kOutputFd)) {
    error = "standard output is not a terminal";
    return nullptr;
  }
  UseUtf8Locale();
  std::unique_ptr<TerminalHost> host(new TerminalHost());
  State& s = *host->state_;
  if (tcgetattr(kInputFd, &s.saved) != 0) {
    error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
    return nullptr;
  }

  // curses writes into a pipe that is relayed to the terminal, so that every
  // byte sent can be counted. The pipe is made large enough for any update.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = std::string("cannot make the screen pipe: ") + std::strerror(errno);
    return nullptr;
  }
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  s.pipeRead = fds[0];
  s.out = fdopen(fds[1], "w");

  // curses takes over signals it finds at their defaults; the program's own
  // handling of them is put back afterwards, and resizing is handled here.
  InstallSignalHandlers();
  constexpr int kKept[] = {SIGINT, SIGTERM, SIGTSTP, SIGQUIT};
  struct sigaction kept[std::size(kKept)];
  for (size_t i = 0; i < std::size(kKept); ++i) sigaction(kKept[i], nullptr, &kept[i]);
  struct sigaction winch {};
  winch.sa_handler = OnResize;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &s.oldWinch);

  {
    SizeInEnvironment size;
    s.screen = newterm(nullptr, s.out, stdin);
  }
  for (size_t i = 0; i < std::size(kKept); ++i) sigaction(kKept[i], &kept[i], nullptr);
  if (s.screen == nullptr) {
    const char* term = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (term ? term : "") + "\"";
    sigaction(SIGWINCH, &s.oldWinch, nullptr);
    return nullptr;
  }
  set_term(s.screen);
  if (Capability("cup").empty()) {
    const char* term = std::getenv("TERM");
    error = std::string("the terminal type \"") + (term ? term : "") + "\" cannot place the cursor";
    delscreen(s.screen);
    s.screen = nullptr;
    sigaction(SIGWINCH, &s.oldWinch, nullptr);
    return nullptr;
  }
  s.open = true;

  // Keys are read here byte by byte, never by curses: no echo, no line
  // editing, no signals from ^C or ^Z and no flow control from ^S and ^Q
  // (they are commands of the programs).
  raw();
  noecho();
  nonl();
  typeahead(-1);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  s.raw = s.saved;
  s.raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  s.raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  s.raw.c_cflag = (s.raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
  s.raw.c_cc[VMIN] = 1;
  s.raw.c_cc[VTIME] = 0;
  s.EnterRawMode();

  s.SetUpColours();
  s.attributeReset = Capability("sgr0") + Capability("op") + Capability("cnorm");
  // curses enters the alternate screen wherever the terminal has one: for
  // the normal screen, the sequences that enter and leave it are taken out
  // of what curses sends.
  s.normalScreen = screen == TerminalScreen::Normal;
  if (s.normalScreen) {
    s.enterAlternate = Capability("smcup");
    s.leaveAlternate = Capability("rmcup");
  }
  s.resetSequence = s.attributeReset + (s.normalScreen ? "" : Capability("rmcup"));
  s.RegisterForSignals();

  // On the Linux console the real right Shift key can be read.
  char shiftState = TIOCL_GETSHIFTSTATE;
  s.linuxConsole = ioctl(kInputFd, TIOCLINUX, &shiftState) == 0;
  s.decoder.SetRightShiftStandIn(!s.linuxConsole);

  // Until its first return from endwin, curses takes the screen for one
  // that a low-level program drives and sends every cursor motion on its
  // own: once back, an update leaves it in one piece.
  endwin();
  s.DiscardPending();
  s.TakeSize();
  clearok(curscr, TRUE);
  s.Update();
  return host;
}

void TerminalHost::Present(const Video& video) {
  State& s = *state_;
  if (!s.open || s.suspended) return;
  s.TakeResize();
  bool changed = false;
  if (video.blinkEnabled != s.blink) {
    // Every cell with the top bit set changes its looks.
    s.blink = video.blinkEnabled;
    s.stale = true;
  }
  const auto& cells = video.Cells();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    if (cells[i] == s.shadow[i]) continue;
    s.shadow[i] = cells[i];
    changed = true;
    if (!s.stale) s.Draw(i);
  }
  const int column = std::clamp(video.cursorColumn, 1, Video::kColumns);
  const int row = std::clamp(video.cursorRow, 1, Video::kRows);
  const int visibility = video.CursorHidden() ? 0 : video.cursorStart == 0 ? 2 : 1;
  if (column != s.cursorColumn || row != s.cursorRow || visibility != s.cursorVisibility) {
    s.cursorColumn = column;
    s.cursorRow = row;
    s.cursorVisibility = visibility;
    changed = true;
  }
  if (changed || s.stale) s.Update();
}

void TerminalHost::ReadInput(Keyboard& keyboard) {
  State& s = *state_;
  if (!s.open || s.suspended || s.hungUp) return;
  s.TakeResize();
  while (!s.heldKeys.empty() && !keyboard.Full()) {
    keyboard.Push(s.heldKeys.front());
    s.heldKeys.pop_front();
  }
  // More is read only when what was read before has found room.
  if (!s.heldKeys.empty()) return;
  std::string bytes;
  char buf[512];
  for (;;) {
    pollfd p{kInputFd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) break;
    if ((p.revents & POLLIN) == 0) {
      if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) s.HangUp();
      break;
    }
    ssize_t n = read(kInputFd, buf, sizeof buf);
    if (n > 0) {
      bytes.append(buf, static_cast<size_t>(n));
      continue;
    }
    // In raw mode a read that was ready returns at least one byte, unless
    // the terminal is gone.
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) s.HangUp();
    break;
  }
  s.events.clear();
  s.decoder.Feed(bytes, SteadyMs(), s.events);
  for (const KeyEvent& event : s.events) {
    switch (event.kind) {
      case KeyEvent::Kind::Key:
        if (keyboard.Full() || !s.heldKeys.empty()) {
          s.heldKeys.push_back(event.key);
        } else {
          keyboard.Push(event.key);
        }
        break;
      case KeyEvent::Kind::RightShiftDown: keyboard.rightShiftDown = true; break;
      case KeyEvent::Kind::RightShiftUp: keyboard.rightShiftDown = false; break;
    }
  }
  if (s.linuxConsole) {
    s.shiftStateReadMs = SteadyMs();
    char shiftState = TIOCL_GETSHIFTSTATE;
    if (ioctl(kInputFd, TIOCLINUX, &shiftState) == 0) {
      keyboard.rightShiftDown = (shiftState & (1 << KG_SHIFTR)) != 0;
    }
  }
}

int TerminalHost::InputFd() const {
  // While keys are held back the terminal is not read: waking for it would
  // spin.
  return state_->hungUp || !state_->heldKeys.empty() ? -1 : kInputFd;
}

int TerminalHost::PendingInputMs() const {
  const State& s = *state_;
  if (!s.heldKeys.empty()) return -1;  // they go in as the program takes keys
  int64_t deadline = s.decoder.DeadlineMs();
  if (s.linuxConsole) {
    const int64_t shiftDeadline = s.shiftStateReadMs + State::kShiftStateMs;
    deadline = deadline < 0 ? shiftDeadline : std::min(deadline, shiftDeadline);
  }
  if (deadline < 0) return -1;
  return static_cast<int>(std::max<int64_t>(0, deadline - SteadyMs()));
}

void TerminalHost::Bell() {
  State& s = *state_;
  if (!s.open || s.suspended) return;
  beep();
  s.Relay();
}

namespace {
using Cells = std::array<Cell, Video::kColumns * Video::kRows>;

// The rows of the screen down to its last non-blank one, as UTF-8 lines.
std::vector<std::string> ScreenRows(const Cells& cells) {
  std::vector<std::string> rows;
  for (int row = 0; row < Video::kRows; ++row) {
    std::string bytes;
    for (int column = 0; column < Video::kColumns; ++column) {
      bytes += static_cast<char>(cells[row * Video::kColumns + column].ch);
    }
    std::string line = Cp437ToUtf8(bytes);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(line);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::string ScreenText(const Cells& cells) {
  std::string text;
  for (const auto& row : ScreenRows(cells)) text += row + "\r\n";
  return text;
}

// On the normal screen the picture stays where it was drawn: the cursor
// goes to the start of the line below it. A picture the terminal was too
// small to show is written out as text instead.
std::string BelowPicture(const Cells& cells, bool shown) {
  if (!shown) return Capability("clear") + ScreenText(cells);
  const int rows = static_cast<int>(ScreenRows(cells).size());
  const std::string cup = Capability("cup");
  return std::string(tiparm(cup.c_str(), std::max(rows - 1, 0), 0)) + (rows > 0 ? "\r\n" : "");
}
}  // namespace

void TerminalHost::Suspend() {
  State& s = *state_;
  if (!s.open || s.suspended) return;
  curs_set(1);
  endwin();
  s.Relay();
  s.LeaveRawMode();
  s.suspended = true;
  // The child owns the terminal now: a signal handler must not put modes
  // back under it.
  UnregisterTerminal();
  s.foregroundBeforeShell = tcgetpgrp(kInputFd) == getpgrp();
  // The text screen stays in front of the child on a PC; here the normal
  // screen comes back, so the lines the program wrote for the child are
  // shown on it.
  if (s.normalScreen) return;
  std::string text = ScreenText(s.shadow);
  if (!text.empty()) (void)!write(STDOUT_FILENO, text.data(), text.size());
}

void TerminalHost::Resume() {
  State& s = *state_;
  if (!s.open || !s.suspended) return;
  s.suspended = false;
  // A child that took the terminal's foreground and ended without handing
  // it back (killed, or hung up) would leave this program stopped by
  // SIGTTOU at its next change of modes.
  if (s.foregroundBeforeShell && tcgetpgrp(kInputFd) != getpgrp()) {
    struct sigaction ignore {
    }, saved{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &saved);
    tcsetpgrp(kInputFd, getpgrp());
    sigaction(SIGTTOU, &saved, nullptr);
  }
  s.RegisterForSignals();
  s.TakeTerminalBack();
}

void TerminalHost::TakeBack() {
  State& s = *state_;
  // In the shell the terminal is the child's; Resume takes it back later.
  if (!s.open || s.suspended || s.hungUp) return;
  // The stop reset the terminal itself; curses is told, so that its next
  // update enters the alternate screen again and draws everything.
  s.DiscardPending();
  endwin();
  s.DiscardPending();
  s.TakeTerminalBack();
}

bool TerminalHost::HasColour() const {
  return state_->colour;
}

void TerminalHost::Restore(bool keepPicture) {
  State& s = *state_;
  if (s.open) {
    if (!s.suspended) {
      curs_set(1);
      endwin();
      s.Relay();
    }
    if (s.normalScreen || keepPicture) {
      std::string text = s.normalScreen ? BelowPicture(s.shadow, !s.tooSmall) : ScreenText(s.shadow);
      WriteAll(kOutputFd, text.data(), text.size());
    }
    // Colours and cursor once more, for terminals whose exit from the
    // alternate screen does not reset them.
    WriteAll(kOutputFd, s.attributeReset.data(), s.attributeReset.size());
    tcsetattr(kInputFd, TCSADRAIN, &s.saved);
    UnregisterTerminal();
    delscreen(s.screen);
    s.screen = nullptr;
    sigaction(SIGWINCH, &s.oldWinch, nullptr);
    s.open = false;
  }
  if (s.out != nullptr) {
    std::fclose(s.out);
    s.out = nullptr;
  }
  if (s.pipeRead >= 0) {
    close(s.pipeRead);
    s.pipeRead = -1;
  }
}

size_t TerminalHost::BytesWritten() const {
  return state_->bytesWritten;
}

}  // namespace platform
