// keldra: computer control of the FT-980 from a terminal.
//
//   keldra [--simulate] [--com1..--com4 PATH|sim|none]
//          [--rigctld [[ADDRESS:]PORT]] [--rigctld-ptt-limit SECONDS]
//          [--rigctld-idle SECONDS] [--trace FILE]
//          [--sim-signal MHZ,...] [--help] [--version]
//   keldra [port options] [--trace FILE] --save-memories FILE | --load-memories FILE
//          [--leave-captured]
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
constexpr std::string_view kSaveMemoriesOption = "--save-memories";
constexpr std::string_view kLoadMemoriesOption = "--load-memories";
constexpr std::string_view kLeaveCapturedOption = "--leave-captured";

// The network server's options: off unless --rigctld is given.
struct ServerOptions {
  // Empty until --rigctld has been parsed. main starts the server only when this holds a value,
  // and TakeServerOption uses it to notice a second --rigctld.
  std::optional<keldra::rigctld::ListenAddress> address;
  keldra::RigServer::Settings settings;
};

// The value after "=" or, when the option wants one, the next word; an
// optional value is the next word unless that is another option.
std::optional<std::string_view> ValueOf(std::string_view arg, std::string_view name, int argc, char** argv,
                                        int& i, bool optional) {
  // Callers have matched arg with Names first, so a longer arg has "=" right after the name. With
  // the seven letters of "--trace", "--trace=log" gives "log". "--trace=" gives an empty view
  // rather than nullopt, so a caller can tell an empty value from a missing one.
  if (arg.size() > name.size()) return arg.substr(name.size() + 1);
  if (i + 1 >= argc) return std::nullopt;
  const std::string_view next = argv[i + 1];
  // Nothing is used up here: i stays on the option, so the next word can still be read as an
  // option of its own. Two dashes are needed for that; a word such as "-x" is taken as the value.
  if (optional && next.substr(0, 2) == "--") return std::nullopt;
  // i always ends on the last word used, either the option itself or its separate value.
  ++i;
  return next;
}

// True for the bare name or the name followed by "=". The character after the name is checked
// because some names begin with another one: "--rigctld-idle=5" has "-" where "--rigctld" would
// need "=", so it does not match the shorter option.
bool Names(std::string_view arg, std::string_view name) {
  return arg == name ||
         (arg.size() > name.size() && arg.substr(0, name.size() + 1) == std::string(name) + "=");
}

// Searches the whole command line, not just the words parsed so far, so the seconds options may
// stand before or after --rigctld.
bool ServerNamed(int argc, char** argv) {
  return std::any_of(argv + 1, argv + argc, [](const char* word) { return Names(word, kServerOption); });
}

// A number of seconds for an option that goes with --rigctld.
PortOptions::Take TakeSeconds(std::string_view name, keldra::rigctld::Parsed<int> (*parse)(std::string_view),
                              int& seconds, int argc, char** argv, int& i, std::string& error) {
  const std::optional<std::string_view> value = ValueOf(argv[i], name, argc, argv, i, false);
  // A missing value goes to the parser as empty text, so the parser alone decides what is refused
  // and supplies the wording.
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
  // Written only after both checks, so a refused option leaves the earlier setting as it was. When
  // the option is repeated, the last value counts.
  seconds = *parsed.value;
  return PortOptions::Take::Taken;
}

// Takes one word of the command line. NotMine leaves i, options and error untouched, so that the
// word can be offered to the next taker; Error comes with its message in error.
PortOptions::Take TakeServerOption(ServerOptions& options, int argc, char** argv, int& i,
                                   std::string& error) {
  const std::string_view arg = argv[i];
  if (Names(arg, kServerOption)) {
    if (options.address) {
      error = "--rigctld is given twice; name one place to listen";
      return PortOptions::Take::Error;
    }
    const std::optional<std::string_view> value = ValueOf(arg, kServerOption, argc, argv, i, true);
    // An empty value comes from "--rigctld=" or from an empty next word. It is refused here
    // because the call below turns "no value" into empty text too, and the parser could not tell
    // the two apart.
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
  // The empty test must come before front(), which has no meaning on an empty view. The dash test
  // applies only to a separate word, so "--trace --help" is an error instead of a trace into a
  // file called "--help".
  if (!value || value->empty() || (!attached && value->front() == '-')) {
    error = "--trace needs a file name";
    return PortOptions::Take::Error;
  }
  // Only the path is kept here; the prepare callback in main opens the file. A repeated --trace
  // replaces the earlier path.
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
  // The value is not optional, so the next word is taken even when it begins with dashes, and
  // ParseMhzList judges it.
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

// --save-memories FILE, --load-memories FILE, --leave-captured: one job on
// the radio's memories without the screen.
PortOptions::Take TakeMemoryJobOption(std::optional<keldra::MemoryJobRequest>& job, int argc, char** argv,
                                      int& i, std::string& error) {
  using Kind = keldra::MemoryJobRequest::Kind;
  const std::string_view arg = argv[i];
  // Looks at every word of the command line, so a missing partner or a clash is found whichever
  // option comes first.
  const auto named = [&](std::string_view name) {
    return std::any_of(argv + 1, argv + argc, [name](const char* word) { return Names(word, name); });
  };
  // Compared whole instead of through Names, since this option has no value: "--leave-captured=x"
  // falls through to NotMine.
  if (arg == kLeaveCapturedOption) {
    if (!named(kSaveMemoriesOption) && !named(kLoadMemoriesOption)) {
      error = "--leave-captured needs --save-memories or --load-memories";
      return PortOptions::Take::Error;
    }
    // The options may come in either order, so whichever is met first creates the request and the
    // other adds to it. After --leave-captured alone, kind and path are still to be set by the
    // file option that the check above found on the line.
    if (!job) job.emplace();
    job->leaveCaptured = true;
    return PortOptions::Take::Taken;
  }
  const bool save = Names(arg, kSaveMemoriesOption);
  if (!save && !Names(arg, kLoadMemoriesOption)) return PortOptions::Take::NotMine;
  const std::string_view option = save ? kSaveMemoriesOption : kLoadMemoriesOption;
  const std::optional<std::string_view> value = ValueOf(arg, option, argc, argv, i, false);
  if (!value || value->empty()) {
    error = std::string(option) + " needs a file name";
    return PortOptions::Take::Error;
  }
  // Checked while either file option is being taken, so the message names the option in hand and
  // then its rival. With --save-memories a --load-memories b, the first one met reports
  // "--save-memories is a job of its own: not with --load-memories". If --rigctld is there as
  // well, it is the one named.
  if ((named(kSaveMemoriesOption) && named(kLoadMemoriesOption)) || named(kServerOption)) {
    error = std::string(option) + " is a job of its own: not with " +
            (named(kServerOption) ? "--rigctld" : save ? "--load-memories" : "--save-memories");
    return PortOptions::Take::Error;
  }
  if (!job) job.emplace();
  job->kind = save ? Kind::Save : Kind::Load;
  job->path = std::string(*value);
  return PortOptions::Take::Taken;
}

}  // namespace

// Fills a description whose callbacks capture the locals below by reference, then hands it to
// RunProgram with a body that builds and starts the program. The callbacks read those locals when
// they are called, not when they are set up, so the locals must stay alive until RunProgram
// returns.
int main(int argc, char** argv) {
  ServerOptions server;
  std::string tracePath;
  // Declared outside the program body because Keldra receives its address, and because its failure
  // text is read after that body has ended.
  platform::AppendFile trace;
  std::vector<uint32_t> simStations10Hz;
  std::optional<keldra::MemoryJobRequest> memoryJob;
  platform::ProgramDescription description;
  description.name = "keldra";
  description.version = suite::kVersion;
  description.purpose = "Computer control of a YAESU FT-980 over its CAT interface.\n";
  description.usageOptions =
      "[--rigctld [[ADDRESS:]PORT]] [--rigctld-ptt-limit SECONDS]\n[--rigctld-idle SECONDS] [--trace FILE] "
      "[--sim-signal MHZ,...]\n[--save-memories FILE | --load-memories FILE [--leave-captured]]";
  // The ranges and defaults quoted here are plain text, separate from the parsers and settings
  // that apply them. A change to either has to be made in both.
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
      "                  (CTS) is high within 1 kHz of each (e.g. 7.040,14.250)\n"
      "  --save-memories FILE\n"
      "                  without the screen: save the radio's 16 memory channels\n"
      "                  into FILE (replaced whole) and end\n"
      "  --load-memories FILE\n"
      "                  without the screen: load the memory file FILE into the\n"
      "                  radio's channels and end. Both take the radio on the\n"
      "                  first COM port named, hand control back at the end and\n"
      "                  say why on standard error when they fail (status 1)\n"
      "  --leave-captured\n"
      "                  with either: leave the radio under computer control\n";
  // Each taker gets the word only if those before it answered NotMine. A Taken or Error ends the
  // search, and a NotMine from the last one goes back to the caller.
  description.takeOption = [&](int count, char** words, int& i, std::string& error) {
    PortOptions::Take taken = TakeServerOption(server, count, words, i, error);
    if (taken == PortOptions::Take::NotMine) taken = TakeTraceOption(tracePath, count, words, i, error);
    if (taken == PortOptions::Take::NotMine)
      taken = TakeSimSignalOption(simStations10Hz, count, words, i, error);
    if (taken == PortOptions::Take::NotMine) taken = TakeMemoryJobOption(memoryJob, count, words, i, error);
    return taken;
  };
  // memoryJob is still empty at this point; the question is answered from its state at the time of
  // the call, after takeOption may have filled it.
  description.headless = [&memoryJob] { return memoryJob.has_value(); };
  // The trace opens before anything else does, so that a path refused
  // ends the program with nothing touched.
  description.prepare = [&](std::string& error) {
    // Without --trace the file object stays unopened, and that counts as success.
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
    // The schedule is built when a simulator line is made, so it uses the stations that
    // --sim-signal has stored by then.
    line->radio().SetSignals(ft980sim::SignalSchedule(simStations10Hz));
    return line;
  };
  const int status = platform::RunProgram(argc, argv, description, [&](platform::Machine& machine) {
    auto program = std::make_unique<keldra::Keldra>(machine, keldra::KeldraOptions{.trace = &trace});
    // A job and a server do not meet here: TakeMemoryJobOption refuses a file option on a command
    // line that also has --rigctld.
    if (memoryJob) program->memoryJob.Run(*memoryJob);
    // Start answers with an error text when it fails and with nothing when it succeeds, so a value
    // here means failure. This comes before RunStartup, so a listening address that cannot be used
    // is reported first.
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
