// keldra: computer control of the FT-980 from a terminal.
//
//   keldra [--simulate] [--com1..--com4 PATH|sim] [--help] [--version]
//
// COMn comes from its option, else from $KELDRA_COMn, else /dev/ttyS0..3.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ft980sim/sim_line.h"
#include "keldra/frame/keldra.h"
#include "platform/emergency.h"
#include "platform/host_serial_line.h"
#include "platform/machine.h"
#include "platform/terminal.h"

namespace {

constexpr const char* kUsage =
    "usage: keldra [--simulate] [--com1 PATH|sim] [--com2 PATH|sim] [--com3 PATH|sim]\n"
    "              [--com4 PATH|sim] [--help] [--version]\n"
    "\n"
    "Computer control of a YAESU FT-980 over its CAT interface.\n"
    "\n"
    "  --simulate      put the built-in FT-980 simulator on COM1\n"
    "  --comN PATH     serial device for COMn (e.g. /dev/ttyUSB0), or \"sim\"\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Without an option COMn is taken from $KELDRA_COMn, else /dev/ttyS0../dev/ttyS3.\n"
    "The radio is expected on COM1 unless KELDRA.CFG says COMM=n or Ctrl-P is\n"
    "pressed at the title screen. Files (KELDRA.CFG, menus, logs) live in the\n"
    "current directory.\n";

struct Options {
  std::string com[platform::Machine::kComPorts];
  bool given[platform::Machine::kComPorts] = {};
};

int UsageError(const std::string& message) {
  std::fprintf(stderr, "keldra: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Parses the command line; 0 to go on, otherwise the exit code (-1 = 0 after help).
int ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    }
    if (arg == "--version") {
      std::printf("keldra %s\n", keldra::kVersion);
      return -1;
    }
    if (arg == "--simulate") {
      options.com[0] = "sim";
      options.given[0] = true;
      continue;
    }
    if (arg.size() == 6 && arg.compare(0, 5, "--com") == 0 && arg[5] >= '1' && arg[5] <= '4') {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return UsageError(arg + " needs a device path or sim");
      int n = arg[5] - '1';
      options.com[n] = argv[++i];
      options.given[n] = true;
      continue;
    }
    return UsageError("unknown option " + arg);
  }
  for (int n = 0; n < platform::Machine::kComPorts; ++n) {
    if (options.given[n]) continue;
    std::string name = "KELDRA_COM" + std::to_string(n + 1);
    if (const char* value = std::getenv(name.c_str()); value && *value) {
      options.com[n] = value;
    } else {
      options.com[n] = "/dev/ttyS" + std::to_string(n);
    }
  }
  return 0;
}

using Lines = std::unique_ptr<platform::SerialLine>[platform::Machine::kComPorts];

// Opens every port before the terminal is taken, so that a word about a port
// that does not open reaches the operator.
void OpenPorts(const Options& options, Lines& lines) {
  for (int n = 0; n < platform::Machine::kComPorts; ++n) {
    const std::string& path = options.com[n];
    if (path == "sim") {
      lines[n] = std::make_unique<ft980sim::SimLine>();
      continue;
    }
    std::string error;
    lines[n] = platform::OpenHostSerialLine(path, error);
    // A port named on purpose that does not open is worth a word; the
    // default devices are often simply not there.
    if (!lines[n] && options.given[n]) std::fprintf(stderr, "keldra: COM%d: %s\n", n + 1, error.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (int code = ParseOptions(argc, argv, options)) return code < 0 ? 0 : code;

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "keldra: standard input and output must be a terminal\n");
    return 2;
  }
  Lines lines;
  OpenPorts(options, lines);

  std::string error;
  auto terminal = platform::TerminalHost::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "keldra: %s\n", error.c_str());
    return 2;
  }
  platform::InstallSignalHandlers();

  int code = 0;
  {
    platform::Machine machine(std::make_unique<platform::RealClock>(), false, *terminal);
    for (int n = 0; n < platform::Machine::kComPorts; ++n) machine.AttachSerial(n + 1, std::move(lines[n]));
    auto program = std::make_unique<keldra::Keldra>(machine);
    try {
      program->frame.RunStartup();
    } catch (const platform::ProcessExit& exit) {
      code = exit.code;
    }
    machine.DropAllSerialLines();
    terminal->Present(machine.video);  // the picture as the program left it
  }
  terminal->Restore(/*keepPicture=*/true);
  return code;
}
