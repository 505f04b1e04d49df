/*
 * Turns a program description and a body into a running process and its exit status. The command
 * line is read to its end first, so a refusal or a help request returns before any port or
 * terminal is touched. Then come the terminal check, the program's own preparation, the saved
 * terminal modes, the ports, the signal handlers, the host and last the machine on which the body
 * runs. The body's end arrives as a ProcessExit, and teardown goes the other way, with the saved
 * modes put back last by a destructor.
 */
#include "platform/program.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/emergency.h"
#include "platform/stream_host.h"
#include "platform/terminal.h"

namespace platform {

namespace {

constexpr std::string_view kCommonOptions =
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n";

constexpr std::string_view kExitStatuses =
    "Exit status: 0 when the operator ended the program, 1 when a failure ended\n"
    "it (no usable port, the radio stopped answering), 2 for a refused command\n"
    "line, 128+n when signal n ended it. Every way out drops RTS and DTR first.\n"
    "\n"
    "Signals: a signal that ends the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT,\n"
    "SIGUSR1, SIGALRM, SIGPIPE, ...) drops RTS and DTR at once and ends it with\n"
    "the terminal restored, from the handler itself if the program is busy for\n"
    "a second or a second signal comes; a terminal that goes away is a hang-up.\n"
    "SIGTSTP (kill -TSTP) drops RTS and DTR, gives the terminal back and stops;\n"
    "after fg the screen is redrawn and the lines stay low.\n";

// The name is a string_view, which need not end in a zero byte, so it is printed with an explicit
// length. The result is the exit status for a refused command line.
int Refuse(const ProgramDescription& description, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n%s", static_cast<int>(description.name.size()), description.name.data(),
               message.c_str(), ProgramHelp(description).c_str());
  return 2;
}

// The terminal's modes as the program found them, put back when it ends.
class TerminalModes {
 public:
  // tcgetattr fails when standard input is not a terminal; saved_ then stays false and the
  // destructor sets nothing.
  TerminalModes() { saved_ = tcgetattr(STDIN_FILENO, &modes_) == 0; }
  ~TerminalModes() {
    if (saved_) tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
  }
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

 private:
  termios modes_{};
  bool saved_ = false;
};

}  // namespace

std::string ProgramHelp(const ProgramDescription& description) {
  std::string name(description.name);
  std::string text = "usage: " + name + " [--simulate] [--com1..--com4 PATH|sim|none]";
  // The program's own options on lines of their own, under the first.
  std::string_view rest = description.usageOptions;
  // Each pass takes one line: for "[--a]\n[--b]" the first cuts 5 characters and drops 6, the
  // second finds no newline, so min gives the size, 5, and empties rest.
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    // The indent is "usage: " (7) plus the name plus one blank, so a six-letter name gives 14
    // spaces and the options line up under the first one.
    text += "\n" + std::string(8 + name.size(), ' ') + std::string(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  text += " [--help] [--version]\n\n";
  text += description.purpose;
  text += "\n";
  text += kPortOptionsHelp;
  text += description.optionsHelp;
  text += kCommonOptions;
  text += "\n";
  text += kPortChoiceHelp;
  if (!description.notes.empty()) {
    text += "\n";
    text += description.notes;
  }
  text += "\n";
  text += kExitStatuses;
  return text;
}

int RunProgram(int argc, char** argv, const ProgramDescription& description, const ProgramBody& body) {
  PortOptions ports;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(ProgramHelp(description).c_str(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%.*s %.*s\n", static_cast<int>(description.name.size()), description.name.data(),
                  static_cast<int>(description.version.size()), description.version.data());
      return 0;
    }
    std::string error;
    PortOptions::Take taken = ports.TakeOption(argc, argv, i, error);
    // The port options get the first look at each word; the program's own taker sees only what
    // they left, and is optional.
    if (taken == PortOptions::Take::NotMine && description.takeOption) {
      taken = description.takeOption(argc, argv, i, error);
    }
    switch (taken) {
      case PortOptions::Take::Taken: continue;
      case PortOptions::Take::Error: return Refuse(description, error);
      case PortOptions::Take::NotMine: return Refuse(description, "unknown option " + arg);
    }
  }

  std::string name(description.name);
  const bool headless = description.headless && description.headless();
  const bool onTerminal = !headless && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (!onTerminal && !description.writesAndEnds && !headless) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", name.c_str());
    return 2;
  }
  if (std::string error; description.prepare && !description.prepare(error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return kExitFailure;
  }
  // Declared ahead of the ports and the hosts, so it is destroyed after them on every return
  // below. The optional lets a headless run skip it.
  std::optional<TerminalModes> modes;
  if (!headless) modes.emplace();
  // The ports open before the screen is taken: a port the operator named
  // that does not open (missing, or no serial device) ends the program
  // here, with the word about it, before anything is drawn.
  OpenedPorts opened = OpenPorts(ports.Resolve(), description.simulator);
  for (const std::string& error : opened.errors)
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
  if (!opened.errors.empty()) return kExitFailure;

  // Before the hosts: a program without a terminal ignores SIGPIPE (its
  // output may go to a reader that left), and that stays.
  InstallSignalHandlers();
  std::unique_ptr<TerminalHost> terminal;
  std::unique_ptr<Host> stream;
  if (onTerminal) {
    std::string error;
    terminal = TerminalHost::Open(
        error, description.writesAndEnds ? TerminalScreen::Normal : TerminalScreen::Alternate);
    if (!terminal) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
      return 1;
    }
  } else {
    stream = std::make_unique<StreamHost>(/*writeOutput=*/!headless);
  }
  // Exactly one of the two pointers is set by now, so the machine need not know which kind of host
  // it has.
  Host& host = terminal ? static_cast<Host&>(*terminal) : *stream;

  ProcessExit end;
  {
    // The inner scope destroys the machine while the host it refers to still exists, and before
    // the terminal is restored.
    Machine machine(std::make_unique<RealClock>(), false, host);
    for (int n = 0; n < kPortCount; ++n) machine.AttachSerial(n + 1, std::move(opened.lines[n]));
    try {
      body(machine);
    } catch (const ProcessExit& exit) {
      end = exit;
    }
    // The lines fall before the last picture is drawn, so drawing cannot delay them.
    machine.DropAllSerialLines();
    host.Present(machine.video);  // the picture as the program left it
  }
  // The terminal is given back before the message is printed, so the message does not land on the
  // program's screen.
  if (terminal) terminal->Restore(/*keepPicture=*/true);
  if (!end.message.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), end.message.c_str());
  return end.code;
}

}  // namespace platform
