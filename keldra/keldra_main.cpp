// keldra: computer control of the FT-980 from a terminal.
//
//   keldra [--simulate] [--com1..--com4 PATH|sim|none]
//          [--rigctld [[ADDRESS:]PORT]] [--rigctld-ptt-limit SECONDS]
//          [--rigctld-idle SECONDS] [--trace FILE]
//          [--sim-signal MHZ,...] [--help] [--version]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ft980sim/options.h"
#include "ft980sim/sim_line.h"
#include "keldra/keldra.h"
#include "keldra/rigctld/options.h"
#include "platform/append_file.h"
#include "platform/program.h"
#include "suite_version.h"

namespace {

using platform::PortOptions;

constexpr std::string_view kServerOption = "--rigctld";
constexpr std::string_view kPttLimitOption = "--rigctld-ptt-limit";
constexpr std::string_view kIdleOption = "--rigctld-idle";
constexpr std::string_view kTraceOption = "--trace";
constexpr std::string_view kSimSignalOption = "--sim-signal";

// The network server's options: off unless --rigctld is given.
struct ServerOptions {
  std::optional<keldra::rigctld::ListenAddress> address;
  keldra::RigServer::Settings settings;
};

// The value after "=" or, when the option wants one, the next word; an
// optional value is the next word unless that is another option.
std::optional<std::string_view> ValueOf(std::string_view arg, std::string_view name, int argc, char** argv,
                                        int& i, bool optional) {
  if (arg.size() > name.size()) return arg.substr(name.size() + 1);
  if (i + 1 >= argc) return std::nullopt;
  const std::string_view next = argv[i + 1];
  if (optional && next.substr(0, 2) == "--") return std::nullopt;
  ++i;
  return next;
}

bool Names(std::string_view arg, std::string_view name) {
  return arg == name ||
         (arg.size() > name.size() && arg.substr(0, name.size() + 1) == std::string(name) + "=");
}

bool ServerNamed(int argc, char** argv) {
  return std::any_of(argv + 1, argv + argc, [](const char* word) { return Names(word, kServerOption); });
}

// A number of seconds for an option that goes with --rigctld.
PortOptions::Take TakeSeconds(std::string_view name, keldra::rigctld::Parsed<int> (*parse)(std::string_view),
                              int& seconds, int argc, char** argv, int& i, std::string& error) {
  const std::optional<std::string_view> value = ValueOf(argv[i], name, argc, argv, i, false);
  keldra::rigctld::Parsed<int> parsed = parse(value.value_or(""));
  if (!parsed.value) {
    error = std::string(name) + ": " + parsed.error;
    return PortOptions::Take::Error;
  }
  // A setting without the server would be a promise nothing keeps.
  if (!ServerNamed(argc, argv)) {
    error = std::string(name) + " needs --rigctld";
    return PortOptions::Take::Error;
  }
  seconds = *parsed.value;
  return PortOptions::Take::Taken;
}

PortOptions::Take TakeServerOption(ServerOptions& options, int argc, char** argv, int& i,
                                   std::string& error) {
  const std::string_view arg = argv[i];
  if (Names(arg, kServerOption)) {
    if (options.address) {
      error = "--rigctld is given twice; name one place to listen";
      return PortOptions::Take::Error;
    }
    const std::optional<std::string_view> value = ValueOf(arg, kServerOption, argc, argv, i, true);
    if (value && value->empty()) {
      error = "--rigctld: a value after \"=\" must be a PORT or ADDRESS:PORT; leave out \"=\" for 127.0.0.1:4532";
      return PortOptions::Take::Error;
    }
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
    return TakeSeconds(kPttLimitOption, keldra::rigctld::ParsePttLimitSeconds, options.settings.pttLimitSeconds,
                       argc, argv, i, error);
  }
  if (Names(arg, kIdleOption)) {
    return TakeSeconds(kIdleOption, keldra::rigctld::ParseIdleSeconds, options.settings.idleSeconds, argc, argv,
                       i, error);
  }
  return PortOptions::Take::NotMine;
}

// --trace FILE: the file's path. A next word that is an option is no file
// name (a file of that name is still --trace=-name).
PortOptions::Take TakeTraceOption(std::string& path, int argc, char** argv, int& i, std::string& error) {
  const std::string_view arg = argv[i];
  if (!Names(arg, kTraceOption)) return PortOptions::Take::NotMine;
  const bool attached = arg.size() > kTraceOption.size();
  const std::optional<std::string_view> value = ValueOf(arg, kTraceOption, argc, argv, i, false);
  if (!value || value->empty() || (!attached && value->front() == '-')) {
    error = "--trace needs a file name";
    return PortOptions::Take::Error;
  }
  path = std::string(*value);
  return PortOptions::Take::Taken;
}

// --sim-signal MHZ,...: the stations the built-in simulator hears; its AGC
// line (CTS) is high near them, so that a scan can be seen to stop without
// a radio.
PortOptions::Take TakeSimSignalOption(std::vector<uint32_t>& stations10Hz, int argc, char** argv, int& i,
                                      std::string& error) {
  const std::string_view arg = argv[i];
  if (!Names(arg, kSimSignalOption)) return PortOptions::Take::NotMine;
  const std::optional<std::string_view> value = ValueOf(arg, kSimSignalOption, argc, argv, i, false);
  if (!value) {
    error = "--sim-signal needs a value";
    return PortOptions::Take::Error;
  }
  if (!ft980sim::ParseMhzList(*value, stations10Hz, error)) {
    error = "--sim-signal: " + error;
    return PortOptions::Take::Error;
  }
  return PortOptions::Take::Taken;
}

}  // namespace

int main(int argc, char** argv) {
  ServerOptions server;
  std::string tracePath;
  platform::AppendFile trace;
  std::vector<uint32_t> simStations10Hz;
  platform::ProgramDescription description;
  description.name = "keldra";
  description.version = suite::kVersion;
  description.purpose = "Computer control of a YAESU FT-980 over its CAT interface.\n";
  description.usageOptions =
      "[--rigctld [[ADDRESS:]PORT]] [--rigctld-ptt-limit SECONDS]\n[--rigctld-idle SECONDS] [--trace FILE] "
      "[--sim-signal MHZ,...]";
  description.optionsHelp =
      "  --rigctld [[ADDRESS:]PORT]\n"
      "                  serve the network radio-control protocol (Hamlib's\n"
      "                  rigctld, for rigctl -m 2) while the radio is held; on\n"
      "                  127.0.0.1:4532 when no value is given, on another port\n"
      "                  or IPv4 address (localhost is 127.0.0.1) when one is\n"
      "                  named. No authentication: whoever can connect can key\n"
      "                  the transmitter. The operator's keys come first: one\n"
      "                  client line is served between two looks for a key\n"
      "  --rigctld-ptt-limit SECONDS\n"
      "                  the longest a client may keep the transmitter keyed\n"
      "                  (1-3600, default 120); once the limit has dropped it,\n"
      "                  that client's T 1 is refused until it sends T 0\n"
      "  --rigctld-idle SECONDS\n"
      "                  a connection that sends nothing for this long is\n"
      "                  closed (1-86400, default 600)\n"
      "  --trace FILE    append every CAT frame and reply, with its time, to FILE\n"
      "  --sim-signal MHZ,...\n"
      "                  stations for the built-in simulator: its AGC signal line\n"
      "                  (CTS) is high within 1 kHz of each (e.g. 7.040,14.250)\n";
  description.takeOption = [&](int count, char** words, int& i, std::string& error) {
    PortOptions::Take taken = TakeServerOption(server, count, words, i, error);
    if (taken == PortOptions::Take::NotMine) taken = TakeTraceOption(tracePath, count, words, i, error);
    if (taken == PortOptions::Take::NotMine)
      taken = TakeSimSignalOption(simStations10Hz, count, words, i, error);
    return taken;
  };
  // The trace opens before anything else does, so that a path refused
  // ends the program with nothing touched.
  description.prepare = [&](std::string& error) {
    if (tracePath.empty()) return true;
    trace = platform::AppendFile::Open(tracePath, error);
    if (!trace.IsOpen()) error = "trace: " + error;
    return trace.IsOpen();
  };
  description.notes =
      "The radio is expected on COM1 unless KELDRA.CFG says COMM=n or Ctrl-P is\n"
      "pressed at the title screen. Files (KELDRA.CFG, menus, logs) live in the\n"
      "current directory.\n";
  description.simulator = [&simStations10Hz] {
    auto line = std::make_unique<ft980sim::SimLine>();
    line->radio().SetSignals(ft980sim::SignalSchedule(simStations10Hz));
    return line;
  };
  const int status = platform::RunProgram(argc, argv, description, [&](platform::Machine& machine) {
    auto program = std::make_unique<keldra::Keldra>(machine, keldra::KeldraOptions{.trace = &trace});
    if (server.address) {
      if (std::optional<std::string> error =
              program->rigServer.Start(*server.address, server.settings)) {
        machine.Exit(platform::kExitFailure, "--rigctld: " + *error);
      }
    }
    program->mainLoop.RunStartup();
  });
  // A trace that stopped short is no reason to fail, but the operator
  // reading it must know.
  if (!trace.failure().empty())
    std::fprintf(stderr, "keldra: the trace stopped: %s\n", trace.failure().c_str());
  return status;
}
