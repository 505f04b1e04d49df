/*
 * Drives TerminalHost against pseudo-terminals and checks the bytes it sends, the keys it delivers
 * and the modes it leaves behind. The host runs in a forked child, so the test runner's own
 * terminal, signals and environment stay untouched. OnPty is the usual path: the child opens the
 * host, runs the test's body and restores the terminal, while the parent gathers the output and
 * wait status for the checks. A body reports through its exit code, with a different number for
 * each failed step, and through markers it writes between updates. Two tests fork by hand, because
 * one needs no pty and the other must close the pty under a live child.
 */
#include "platform/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

#include "platform/emergency.h"

namespace platform {
namespace {

// The child's exit code when Open gives no host; the tests turn it into a skip. It must stay apart
// from the codes the bodies return, or a failed step would pass for a missing terminal type.
constexpr int kNoTerminalType = 77;

// Runs body as a program whose standard input and output are a pty of the
// given size and terminal type, and collects everything it sends. The body
// may type on the pty's other side itself.
struct PtyRun {
  // As waitpid fills it in: WIFEXITED has to hold before WEXITSTATUS means anything.
  int status = 0;
  std::string output;
  // Compares the local and input flags only, which hold echo, line editing, signals and flow
  // control.
  bool cookedAfter = false;
};

// The body runs in the forked child: a variable it changes or a gtest check it fails there would
// not reach the parent, so it answers with an exit code, which the parent finds in status.
PtyRun OnPty(const char* term, int columns, int rows,
             const std::function<int(TerminalHost&, int master)>& body,
             TerminalScreen screen = TerminalScreen::Alternate) {
  PtyRun run;
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  // Taken before the fork, so that the raw modes set by the child cannot get into the reference.
  termios cooked{};
  tcgetattr(slave, &cooked);
  pid_t pid = fork();
  if (pid == 0) {
    // Standard error is left alone, so messages written there do not mix with the collected screen
    // output.
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    // Has to come before Open: curses looks up the terminal type in TERM when it starts.
    setenv("TERM", term, 1);
    std::string error;
    auto host = TerminalHost::Open(error, screen);
    if (!host) _exit(kNoTerminalType);
    int code = body(*host, master);
    // _exit runs no destructors, so the terminal must be given back by hand. A body that has
    // called Restore already does no harm: the second call finds the host closed and writes
    // nothing.
    host->Restore();
    _exit(code);
  }
  // Read while the child writes, so that it never waits on a full pty.
  char buf[4096];
  for (;;) {
    // The parent holds the slave open as well, so the child's end does not show as a hang-up on
    // the master. Instead waitpid is asked whenever 20 ms pass without output.
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) {
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) run.output.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (waitpid(pid, &run.status, WNOHANG) == pid) break;
  }
  // The modes belong to the pty and not to the process, so they can still be read through the
  // parent's slave after the child has ended.
  termios after{};
  tcgetattr(slave, &after);
  run.cookedAfter = after.c_lflag == cooked.c_lflag && after.c_iflag == cooked.c_iflag;
  close(master);
  close(slave);
  return run;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Spells ESC as \e, so that a failure message shows the sequences instead of having the tester's
// terminal carry them out.
std::string Visible(const std::string& text) {
  std::string shown;
  for (char c : text) shown += c == '\033' ? std::string("\\e") : std::string(1, c);
  return shown;
}

// The attributes cover the cases Draw tells apart. 0x1E is background 1 with foreground 14, 0x8C
// is the top bit with foreground 12, and 0x70 is background 7 with foreground 0. The first two
// cells share an attribute, so their characters are expected side by side in the output with no
// sequence between them.
void Frame(Video& video) {
  video.Put(1, 1, {201, 0x1E});  // ╔ yellow on blue
  video.Put(2, 1, {205, 0x1E});  // ═
  video.Put(3, 1, {'K', 0x8C});  // blinking light red
  video.Put(4, 1, {'m', 0x70});  // black on grey
}

// Open checks the input before the output, so the message is the same whatever standard output is.
// The fork keeps the redirected input away from the test runner.
TEST(TerminalHost, RefusesWhenInputIsNoTerminal) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    std::string error;
    auto host = TerminalHost::Open(error);
    _exit(host == nullptr && error == "standard input is not a terminal" ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TerminalHost, DrawsInColourAndGivesTheTerminalBack) {
  PtyRun run = OnPty("xterm-256color", 80, 25, [](TerminalHost& host, int) {
    Video video;
    Frame(video);
    host.Present(video);
    // Counts what was relayed to the terminal. The second Present finds no changed cell or cursor
    // and a screen that is not stale, so it never gets to Update and the count must stand still.
    size_t bytes = host.BytesWritten();
    host.Present(video);  // nothing changed: nothing is sent
    if (host.BytesWritten() != bytes) return 2;
    return host.HasColour() ? 0 : 3;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_TRUE(Has(run.output, "\033[?1049h")) << "alternate screen";
  EXPECT_TRUE(Has(run.output, "\xE2\x95\x94\xE2\x95\x90")) << "box characters";
  // Foreground 14 is DOS yellow (6) plus 8; yellow is colour 3 in curses, which makes 11, sent as
  // 93. Background 1 is blue, colour 4 in curses, sent as 44.
  EXPECT_TRUE(Has(run.output, "\033[93m") && Has(run.output, "\033[44m")) << "bright yellow on blue";
  // Colours may be sent on their own between blink (5) and the letter, so the pattern allows more
  // sequences before K. Light red itself is 91 and does not end in 5, so it cannot be taken for
  // blink.
  EXPECT_TRUE(std::regex_search(run.output, std::regex("\x1b\\[[0-9;]*5m(\x1b\\[[0-9;]*m)*K")))
      << "blink " << Visible(run.output);
  EXPECT_FALSE(Has(run.output, "\033[1;24r")) << "curses knows the size from the start";
  EXPECT_TRUE(Has(run.output, "\033[30m") && Has(run.output, "\033[47m")) << "black on grey";
  EXPECT_TRUE(Has(run.output, "\033[?1049l")) << "alternate screen left";
  EXPECT_TRUE(run.cookedAfter);
}

// The cursor's shape reaches the terminal with the update that changes it:
// hidden before the drawing, shown again after it.
TEST(TerminalHost, TheCursorsShapeGoesWithItsUpdate) {
  PtyRun run = OnPty("xterm-256color", 80, 25, [](TerminalHost& host, int) {
    Video video;
    host.Present(video);
    // Each change of the cursor comes with a new character, different each time, so that the
    // drawing of each update can be found in the output.
    video.cursorStart = 0x20;  // hidden
    video.Put(1, 1, {3, 0x07});  // ♥
    host.Present(video);
    // A start line other than 0 gives the normal cursor; 0 would ask for the block.
    video.cursorStart = 6;
    video.Put(1, 2, {4, 0x07});  // ♦
    host.Present(video);
    return 0;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  const size_t hidden = run.output.find("\033[?25l");
  ASSERT_NE(hidden, std::string::npos) << Visible(run.output);
  // Each search starts at the previous hit, so together they prove the order and not just that the
  // pieces are there.
  const size_t drawnHidden = run.output.find("\xE2\x99\xA5", hidden);
  ASSERT_NE(drawnHidden, std::string::npos);
  const size_t drawnShown = run.output.find("\xE2\x99\xA6", drawnHidden);
  ASSERT_NE(drawnShown, std::string::npos);
  EXPECT_NE(run.output.find("\033[?25h", drawnShown), std::string::npos) << Visible(run.output);
}

// A program that writes and ends draws on the normal screen, cleared first,
// and leaves its lines there with the cursor on the line below them.
TEST(TerminalHost, TheNormalScreenKeepsWhatWasWrittenWhereItStands) {
  PtyRun run = OnPty(
      "xterm-256color", 80, 30,
      [](TerminalHost& host, int) {
        Video video;
        const std::string lines[] = {"Initalizing Com1", "Initalizing Com2"};
        for (int row = 1; row <= 2; ++row) {
          for (size_t i = 0; i < lines[row - 1].size(); ++i)
            video.Put(static_cast<int>(i) + 1, row, {static_cast<uint8_t>(lines[row - 1][i]), 0x07});
        }
        host.Present(video);
        host.Restore(/*keepPicture=*/true);
        return 0;
      },
      TerminalScreen::Normal);
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  // curses still sends these sequences into the pipe; Relay cuts them out before they reach the
  // terminal.
  EXPECT_FALSE(Has(run.output, "\033[?1049h") || Has(run.output, "\033[?1049l")) << Visible(run.output);
  EXPECT_TRUE(Has(run.output, "\033[H\033[2J")) << "cleared";
  EXPECT_EQ(run.output.find("Initalizing Com2"), run.output.rfind("Initalizing Com2")) << "written once";
  // Two rows are in use, so BelowPicture moves to row index 1, column 0, which is 2;1 on the
  // terminal, and adds CR LF. The pty turns LF into CR LF itself, hence one or more CRs.
  EXPECT_TRUE(std::regex_search(run.output, std::regex("\x1b\\[2;1H\r+\n")))
      << "below the picture " << Visible(run.output);
  EXPECT_TRUE(run.cookedAfter);
}

TEST(TerminalHost, MonochromeTerminalShowsReverseAndBold) {
  PtyRun run = OnPty("vt100", 80, 25, [](TerminalHost& host, int) {
    Video video;
    Frame(video);
    host.Present(video);
    return host.HasColour() ? 3 : 0;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  // Blue background reads as reverse video, bright as bold; no colours.
  // (vt100 follows each change with the character set shift, SI.)
  EXPECT_TRUE(Has(run.output, "\033[0;1;7m\x0f\xE2\x95\x94")) << Visible(run.output);
  // 0x8C has its top bit set (blink, 5) and bit 3 set (bold, 1), but no background bits, so it is
  // not reversed. The frame's 0x1E has bit 3 and a background, which gives 1;7.
  EXPECT_TRUE(Has(run.output, "\033[0;1;5m\x0fK")) << Visible(run.output);
  EXPECT_TRUE(Has(run.output, "\033[0;7m\x0fm")) << Visible(run.output);
  // The foreground colour sequences 30 to 37 would begin like this.
  EXPECT_FALSE(Has(run.output, "\033[3")) << Visible(run.output);
  EXPECT_FALSE(Has(run.output, "$<")) << "padding is for curses only";
  EXPECT_TRUE(run.cookedAfter);
}

// With blinking switched off the top attribute bit is a bright background:
// light red where the terminal has 16 colours, the plain red where it has 8.
// Switching repaints what is on the screen already.
TEST(TerminalHost, BlinkOffShowsABrightBackground) {
  // Written straight to standard output between two updates. Present has relayed its bytes by the
  // time it returns, so the marker cleanly parts the output of the first from that of the second.
  constexpr char kSwitch[] = "<<blink off>>";
  for (const char* term : {"xterm-256color", "xterm"}) {
    SCOPED_TRACE(term);
    PtyRun run = OnPty(term, 80, 25, [&](TerminalHost& host, int) {
      Video video;
      video.Put(1, 1, {'Q', 0xC7});  // grey on light red, or blinking on red
      host.Present(video);
      if (write(STDOUT_FILENO, kSwitch, sizeof kSwitch - 1) < 0) return 2;
      // The cell itself stays the same: Present has to notice the switch and mark the whole screen
      // stale.
      video.blinkEnabled = false;
      host.Present(video);
      return 0;
    });
    // GTEST_SKIP returns from the whole test, so a missing first type also leaves out the second.
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    size_t split = run.output.find(kSwitch);
    ASSERT_NE(split, std::string::npos);
    std::string before = run.output.substr(0, split);
    std::string after = run.output.substr(split);
    const std::regex blinkingQ("\x1b\\[[0-9;]*5m(\x1b\\[[0-9;]*m)*Q");
    EXPECT_TRUE(std::regex_search(before, blinkingQ)) << Visible(before);
    EXPECT_TRUE(Has(before, "\033[41m")) << Visible(before);
    EXPECT_FALSE(std::regex_search(after, blinkingQ)) << Visible(after);
    const bool sixteen = std::string(term) == "xterm-256color";
    // 0xC7 has background 4 and the top bit. With 16 backgrounds that becomes 12, which is curses
    // red (1) plus 8 and is sent as 101; with 8 the top bit is dropped and plain red remains, 41.
    EXPECT_TRUE(Has(after, sixteen ? "\033[101m" : "\033[41m")) << Visible(after);
    EXPECT_TRUE(Has(after, "Q")) << Visible(after);
  }
}

TEST(TerminalHost, SmallTerminalAsksToBeEnlargedThenRepaints) {
  PtyRun run = OnPty("xterm-256color", 70, 20, [](TerminalHost& host, int) {
    Video video;
    Frame(video);
    host.Present(video);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ioctl(STDOUT_FILENO, TIOCSWINSZ, &size);
    // The pty is not the child's controlling terminal, so the new size brings no signal by itself.
    // The size must be set first: the handler only sets a flag, and the next Present asks for the
    // size.
    raise(SIGWINCH);
    host.Present(video);
    return 0;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  size_t ask = run.output.find("Please enlarge this terminal to 80 x 25 (now 70x20)");
  ASSERT_NE(ask, std::string::npos);
  EXPECT_NE(run.output.find("\xE2\x95\x94", ask), std::string::npos) << "repainted once large enough";
  // The first box corner in the whole output is also the first one after the request, so none came
  // before it.
  EXPECT_EQ(run.output.find("\xE2\x95\x94"), run.output.find("\xE2\x95\x94", ask))
      << "not drawn while too small";
}

TEST(TerminalHost, ReadsKeysFromTheTerminal) {
  PtyRun run = OnPty("xterm-256color", 80, 25, [](TerminalHost& host, int master) {
    Keyboard keyboard;
    // In order: F1, Ctrl+Left, Backspace, Alt+X, é as UTF-8, and F12, which stands in for the
    // right Shift key away from the Linux console. F12 comes last on purpose: once rightShiftDown
    // is set, the keys before it have been decoded too, and the loop below can stop.
    const std::string typed = "\033OP\033[1;5D\x7f\033x\xC3\xA9\033[24~";
    if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) return 10;
    // The pty may hand the bytes over in more than one piece.
    for (int i = 0; i < 50 && !keyboard.rightShiftDown; ++i) {
      pollfd p{host.InputFd(), POLLIN, 0};
      if (poll(&p, 1, 20) < 0) return 11;
      host.ReadInput(keyboard);
    }
    const Key expected[] = {{0, 59}, {0, 115}, {8, 14}, {0, 45}, {0x82, 0}};
    for (const Key& key : expected) {
      Key got;
      if (!keyboard.Pop(got) || !(got == key)) return 12;
    }
    if (!keyboard.Empty() || !keyboard.rightShiftDown) return 13;
    // No partial sequence is waiting, and a pty has no console shift state to read again, so
    // nothing sets a deadline.
    return host.PendingInputMs() == -1 ? 0 : 14;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
}

// More keys than the BIOS buffer holds (a paste): the rest wait with the
// terminal and come in as the program takes keys, none lost.
TEST(TerminalHost, KeysBeyondTheBufferWaitTheirTurn) {
  PtyRun run = OnPty("xterm-256color", 80, 25, [](TerminalHost& host, int master) {
    Keyboard keyboard;
    const std::string typed = "The quick brown fox jumps over the lazy dog";
    if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) return 10;
    auto wait = [&] {
      // While keys are held back InputFd is -1 and there is nothing to wait for: the next
      // ReadInput moves them in.
      if (host.InputFd() < 0) return;
      pollfd p{host.InputFd(), POLLIN, 0};
      poll(&p, 1, 20);
    };
    // Fills the buffer without taking a key, so that the rest of the 43 characters has to be held
    // back.
    for (int i = 0; i < 100 && !keyboard.Full(); ++i) {
      wait();
      host.ReadInput(keyboard);
    }
    std::string got;
    // A round takes at most one key, so 43 rounds are the least; the limit makes a lost key end in
    // a failure instead of an endless loop.
    for (int i = 0; i < 200 && got.size() < typed.size(); ++i) {
      Key key;
      if (keyboard.Pop(key)) {
        got += static_cast<char>(key.ch);
      } else {
        wait();
      }
      host.ReadInput(keyboard);
    }
    return got == typed ? 0 : 12;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
}

TEST(TerminalHost, HandsTheTerminalToAShellAndTakesItBack) {
  PtyRun run = OnPty("xterm-256color", 80, 25, [](TerminalHost& host, int) {
    Video video;
    Frame(video);
    host.Present(video);
    host.Suspend();
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    // Suspend must have put back line editing and echo before the child program gets the terminal.
    if ((modes.c_lflag & (ICANON | ECHO)) != (ICANON | ECHO)) return 20;
    static const char kShell[] = "<shell>";
    if (write(STDOUT_FILENO, kShell, sizeof kShell - 1) < 0) return 21;
    host.Resume();
    tcgetattr(STDIN_FILENO, &modes);
    if ((modes.c_lflag & (ICANON | ECHO)) != 0) return 22;
    host.Bell();
    return 0;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  size_t shell = run.output.find("<shell>");
  ASSERT_NE(shell, std::string::npos);
  size_t left = run.output.rfind("\033[?1049l", shell);
  size_t back = run.output.find("\033[?1049h", shell);
  EXPECT_NE(left, std::string::npos) << "the shell runs on the normal screen";
  ASSERT_NE(back, std::string::npos);
  // Searched only from the return to the alternate screen: Suspend also writes the picture as text
  // on the normal screen, so a box corner stands before the marker as well.
  EXPECT_NE(run.output.find("\xE2\x95\x94", back), std::string::npos) << "repainted on return";
  EXPECT_NE(run.output.find('\a', back), std::string::npos) << "bell";
  EXPECT_TRUE(run.cookedAfter);
}

TEST(TerminalHost, TakesTheTerminalBackAfterAStop) {
  PtyRun run = OnPty("xterm-256color", 80, 25, [](TerminalHost& host, int) {
    Video video;
    Frame(video);
    host.Present(video);
    // What the stop's handler does before the process stops.
    EmergencyRestore();
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    if ((modes.c_lflag & (ICANON | ECHO)) != (ICANON | ECHO)) return 30;
    static const char kStopped[] = "<stopped>";
    if (write(STDOUT_FILENO, kStopped, sizeof kStopped - 1) < 0) return 31;
    // curses does not know that the terminal was reset behind its back. TakeBack makes it leave
    // its screen, throws those bytes away, and so gets the next update to enter the alternate
    // screen again.
    host.TakeBack();
    tcgetattr(STDIN_FILENO, &modes);
    return (modes.c_lflag & (ICANON | ECHO)) == 0 ? 0 : 32;
  });
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  size_t stopped = run.output.find("<stopped>");
  ASSERT_NE(stopped, std::string::npos);
  EXPECT_NE(run.output.rfind("\033[?1049l", stopped), std::string::npos) << "stopped on the normal screen";
  size_t back = run.output.find("\033[?1049h", stopped);
  ASSERT_NE(back, std::string::npos) << Visible(run.output.substr(stopped));
  EXPECT_NE(run.output.find("\xE2\x95\x94", back), std::string::npos) << "repainted whole";
  EXPECT_TRUE(run.cookedAfter);
}

// A terminal that goes away without a SIGHUP (the parent ignored it): the
// input reports the hang-up, and the program ends as if the SIGHUP had come.
TEST(TerminalHost, AGoneTerminalAsksForTheEndOfAHangUp) {
  // OnPty does not fit here, as the parent has to close the master while the child is still
  // running. The pty is not the child's controlling terminal, so no SIGHUP is sent and the hang-up
  // shows on the input alone.
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  // The child reports here once Open is done, so the terminal does not go away while curses is
  // still starting.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The hang-up comes only when the last copy of the master is closed, so the child must not
    // keep the one it inherited.
    close(master);
    close(ready[0]);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    setenv("TERM", "xterm-256color", 1);
    std::string error;
    auto host = TerminalHost::Open(error);
    if (!host) _exit(kNoTerminalType);
    if (write(ready[1], "r", 1) != 1) _exit(40);
    Keyboard keyboard;
    // About two seconds at most, at 10 ms a round, so a hang-up that goes unnoticed ends in code
    // 41.
    for (int i = 0; i < 200 && !ExitRequested(); ++i) {
      pollfd p{host->InputFd(), POLLIN, 0};
      poll(&p, 1, 10);
      host->ReadInput(keyboard);
    }
    bool ended = TakeExitSignal() == SIGHUP && host->InputFd() == -1;
    host->Restore();
    _exit(ended ? 0 : 41);
  }
  // With the parent's writing end closed, the read below returns 0 instead of waiting forever if
  // the child ends without a word.
  close(ready[1]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  close(master);  // the window closes
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(slave);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoTerminalType) GTEST_SKIP();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
