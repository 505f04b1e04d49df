// Which line stands behind each COM port of the machine: the command line
// (--com1 .. --com4 PATH|sim|none, --simulate for "sim" on COM1), then the
// environment (KELDRA_COM1 .. KELDRA_COM4). Once anything at all is named,
// the ports nobody named are absent; only when nothing is named do the
// machine's own ports /dev/ttyS0 .. /dev/ttyS3 stand behind COM1 .. COM4.
// A program therefore never raises or drops the lines of a device nobody
// named. Every program of the suite reads its ports here.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_line.h"

namespace platform {

inline constexpr int kPortCount = 4;

enum class PortKind { Absent, Device, Simulator };

struct PortChoice {
  PortKind kind = PortKind::Absent;
  std::string path;    // the device, for PortKind::Device
  std::string source;  // who named it ("--com1", "KELDRA_COM1"); empty for a default
};

// The help text's lines for the port options, and how ports are chosen.
inline constexpr std::string_view kPortOptionsHelp =
    "  --simulate      put the built-in FT-980 simulator on COM1\n"
    "  --comN PATH     serial device for COMn, N = 1..4 (e.g. /dev/ttyUSB0);\n"
    "                  \"sim\" for the built-in simulator, \"none\" for no port\n";
inline constexpr std::string_view kPortChoiceHelp =
    "A port not given on the command line is taken from $KELDRA_COMn (a path,\n"
    "sim or none). Ports that nobody named are absent; only when no port at all\n"
    "is named do COM1..COM4 stand for /dev/ttyS0../dev/ttyS3.\n";

class PortOptions {
 public:
  enum class Take { NotMine, Taken, Error };

  // Looks at argv[i]: a port option is taken with its value and i moves to
  // the value's place; anything else is left for the program.
  Take TakeOption(int argc, char** argv, int& i, std::string& error);

  using Environment = std::function<const char*(const char*)>;
  // The choice for every port: the command line first, then the
  // environment, then the defaults when nothing at all was named.
  std::array<PortChoice, kPortCount> Resolve(const Environment& environment) const;
  std::array<PortChoice, kPortCount> Resolve() const;

 private:
  std::array<std::string, kPortCount> given_;
};

// The line behind "sim": the suite's simulator, which the platform does not
// know by itself.
using SimulatorFactory = std::function<std::unique_ptr<SerialLine>()>;

struct OpenedPorts {
  std::array<std::unique_ptr<SerialLine>, kPortCount> lines;
  // One line for every named port that did not open ("COM1: cannot open
  // ..."); a default device that is not there is not worth a word.
  std::vector<std::string> errors;
};

OpenedPorts OpenPorts(const std::array<PortChoice, kPortCount>& choices, const SimulatorFactory& simulator);

}  // namespace platform
