// keldra: computer control of the FT-980 from a terminal.
//
//   keldra [--simulate] [--com1..--com4 PATH|sim|none] [--sim-signal MHZ,...]
//          [--rigctld [[ADDRESS:]PORT]] [--rigctld-ptt-limit SECONDS] [--help] [--version]
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ft980sim/options.h"
#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "keldra/rigctld/options.h"
#include "platform/program.h"
#include "suite_version.h"

namespace {

using platform::PortOptions;

constexpr std::string_view kServerOption = "--rigctld";
constexpr std::string_view kPttLimitOption = "--rigctld-ptt-limit";
constexpr std::string_view kSimSignalOption = "--sim-signal";

// The network server's options: off unless --rigctld is given.
struct ServerOptions {
  std::optional<keldra::rigctld::ListenAddress> address;
  int pttLimitSeconds = keldra::rigctld::kDefaultPttLimitSeconds;
};

// The program's own options: the network server's, and the stations the
// built-in simulator hears (its AGC line, CTS, is high near them, so that a
// scan can be seen to stop without a radio).
struct KeldraOptions {
  ServerOptions server;
  std::vector<uint32_t> simSignals10Hz;
};

// The value after "=" or, when the option wants one, the next word;
// optional values are words that begin with a digit.
std::optional<std::string_view> ValueOf(std::string_view arg, std::string_view name, int argc, char** argv,
                                        int& i, bool optional) {
  if (arg.size() > name.size()) return arg.substr(name.size() + 1);
  if (i + 1 >= argc) return std::nullopt;
  const std::string_view next = argv[i + 1];
  if (optional && (next.empty() || !std::isdigit(static_cast<unsigned char>(next.front())))) {
    return std::nullopt;
  }
  ++i;
  return next;
}

bool Names(std::string_view arg, std::string_view name) {
  return arg == name ||
         (arg.size() > name.size() && arg.substr(0, name.size() + 1) == std::string(name) + "=");
}

PortOptions::Take TakeProgramOption(KeldraOptions& keldraOptions, int argc, char** argv, int& i,
                                    std::string& error) {
  ServerOptions& options = keldraOptions.server;
  const std::string_view arg = argv[i];
  if (Names(arg, kSimSignalOption)) {
    const std::optional<std::string_view> value = ValueOf(arg, kSimSignalOption, argc, argv, i, false);
    if (!value) {
      error = "--sim-signal needs a value";
      return PortOptions::Take::Error;
    }
    if (!ft980sim::ParseMhzList(*value, keldraOptions.simSignals10Hz, error)) {
      error = "--sim-signal: " + error;
      return PortOptions::Take::Error;
    }
    return PortOptions::Take::Taken;
  }
  if (Names(arg, kServerOption)) {
    const std::optional<std::string_view> value = ValueOf(arg, kServerOption, argc, argv, i, true);
    keldra::rigctld::Parsed<keldra::rigctld::ListenAddress> parsed =
        keldra::rigctld::ParseListenAddress(value.value_or(""));
    if (!parsed.value) {
      error = "--rigctld: " + parsed.error;
      return PortOptions::Take::Error;
    }
    options.address = parsed.value;
    return PortOptions::Take::Taken;
  }
  if (Names(arg, kPttLimitOption)) {
    const std::optional<std::string_view> value = ValueOf(arg, kPttLimitOption, argc, argv, i, false);
    keldra::rigctld::Parsed<int> parsed = keldra::rigctld::ParsePttLimitSeconds(value.value_or(""));
    if (!parsed.value) {
      error = "--rigctld-ptt-limit: " + parsed.error;
      return PortOptions::Take::Error;
    }
    // A limit without the server would be a promise nothing keeps.
    if (std::none_of(argv + 1, argv + argc, [](const char* word) { return Names(word, kServerOption); })) {
      error = "--rigctld-ptt-limit needs --rigctld";
      return PortOptions::Take::Error;
    }
    options.pttLimitSeconds = *parsed.value;
    return PortOptions::Take::Taken;
  }
  return PortOptions::Take::NotMine;
}

}  // namespace

int main(int argc, char** argv) {
  KeldraOptions options;
  const ServerOptions& server = options.server;
  platform::ProgramDescription description;
  description.name = "keldra";
  description.version = suite::kVersion;
  description.purpose = "Computer control of a YAESU FT-980 over its CAT interface.\n";
  // Under "usage: keldra ", on two lines.
  description.usageOptions =
      "[--sim-signal MHZ,...]\n"
      "              [--rigctld [[ADDRESS:]PORT]] [--rigctld-ptt-limit SECONDS]";
  description.optionsHelp =
      "  --sim-signal MHZ,...\n"
      "                  stations for the built-in simulator: its AGC signal line\n"
      "                  (CTS) is high within 1 kHz of each (e.g. 7.040,14.250)\n"
      "  --rigctld [[ADDRESS:]PORT]\n"
      "                  serve the network radio-control protocol (Hamlib's\n"
      "                  rigctld, for rigctl -m 2) while the radio is held; on\n"
      "                  127.0.0.1:4532 when no value is given, on another port\n"
      "                  or IPv4 address when one is named. No authentication:\n"
      "                  whoever can connect can key the transmitter\n"
      "  --rigctld-ptt-limit SECONDS\n"
      "                  the longest a client may keep the transmitter keyed\n"
      "                  (1-3600, default 120)\n";
  description.takeOption = [&options](int count, char** words, int& i, std::string& error) {
    return TakeProgramOption(options, count, words, i, error);
  };
  description.notes =
      "The radio is expected on COM1 unless KELDRA.CFG says COMM=n or Ctrl-P is\n"
      "pressed at the title screen. Files (KELDRA.CFG, menus, logs) live in the\n"
      "current directory.\n";
  description.simulator = [&options] {
    auto line = std::make_unique<ft980sim::SimLine>();
    line->radio().SetSignals(ft980sim::SignalSchedule(options.simSignals10Hz));
    return line;
  };
  return platform::RunProgram(argc, argv, description, [&server](platform::Machine& machine) {
    auto program = std::make_unique<keldra::Keldra>(machine);
    if (server.address) {
      if (std::optional<std::string> error =
              program->rigServer.Start(*server.address, server.pttLimitSeconds)) {
        machine.Exit(platform::kExitFailure, "--rigctld: " + *error);
      }
    }
    program->mainLoop.RunStartup();
  });
}
