// How a program of the suite stands up on Linux and comes down again: its
// command line (the port options, --help, --version), the terminal, the
// signal handlers, the machine with its COM ports, and the one way out.
//
//   exit status 0    an end the operator chose
//               1    an end forced by a failure
//               2    a command line that was refused (nothing was touched)
//         128 + n    signal n
//
// The terminal's modes are read before any port is opened and put back
// last, whatever happened between. The message of a failure that ended the
// program is said on standard error after that.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/port_options.h"

namespace platform {

struct ProgramDescription {
  std::string_view name;       // "keldra"
  std::string_view version;    // "2.03"
  std::string_view purpose;    // a line or two for --help
  std::string_view notes;      // more help after the options (files, keys)
  SimulatorFactory simulator;  // the line behind "sim"
  // A program that takes no input, writes and ends may run without a
  // terminal: when standard input or output is not one, it stands on a
  // StreamHost and its DOS standard output goes to standard output as lines
  // of text. On a terminal it draws on the normal screen, so that what it
  // wrote stays there after it ends.
  bool writesAndEnds = false;
  // A job without the screen that the command line chose (asked once it is
  // read): true stands the program on a StreamHost whatever standard input
  // and output are, and the terminal is not touched at all, its modes
  // neither read nor set.
  std::function<bool()> headless;
  // The program's own options, beside the ports': their words for the
  // usage ("[--x N]", "\n" where a new line begins), their lines for --help
  // (as kPortOptionsHelp has them), and the taker of argv[i], which takes
  // its value too (moving i on) or leaves the word to the others.
  std::string_view usageOptions;
  std::string_view optionsHelp;
  std::function<PortOptions::Take(int argc, char** argv, int& i, std::string& error)> takeOption;
  // Runs once the command line is read, before any port opens or the
  // terminal is taken: opens what the options named. False ends the
  // program with the error on standard error and exit status 1.
  std::function<bool(std::string& error)> prepare;
};

// The program itself, run on a real machine; it ends by Machine::Exit.
using ProgramBody = std::function<void(Machine&)>;

// Runs the program and returns its exit status.
int RunProgram(int argc, char** argv, const ProgramDescription& description, const ProgramBody& body);

// The help text: usage, purpose, options, notes and exit statuses.
std::string ProgramHelp(const ProgramDescription& description);

}  // namespace platform
