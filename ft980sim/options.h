// Command line of the ft980sim program: where to serve (a new pseudo-terminal
// or a serial device), the trace, the signal frequencies and the faults.
// Kept out of main so the parsing and the help text can be tested.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ft980sim/faults.h"

namespace ft980sim {

struct ProgramOptions {
  bool pty = false;
  std::string device;  // when not serving a pty
  bool trace = false;
  std::vector<uint32_t> signals10Hz;
  FaultOptions faults;
  bool help = false;
  bool version = false;
};

// False with a message for the user when the arguments make no sense.
bool ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options, std::string& error);
// "14.250" (MHz, up to five decimals) in 10 Hz units.
bool ParseMhz(std::string_view text, uint32_t& freq10Hz);
// "7.040,14.250": each frequency appended in 10 Hz units; false, with the
// one that is none in error, at the first that is not one.
bool ParseMhzList(std::string_view list, std::vector<uint32_t>& freqs10Hz, std::string& error);

std::string HelpText();
std::string VersionText();

}  // namespace ft980sim
