/*
 * Turns the command line and environment into up to one serial line per COM port, in three steps.
 * TakeOption runs first, once per argument, and stores raw text in given_; Resolve then settles a
 * choice for each port, and OpenPorts opens the lines. Nothing is opened before that last step, so
 * a mistyped path shows up there and not while options are parsed.
 */
#include "platform/port_options.h"

#include <cstdlib>

#include "platform/host_serial_line.h"

namespace platform {

namespace {

constexpr std::string_view kSimulate = "--simulate";
constexpr std::string_view kSim = "sim";
constexpr std::string_view kNone = "none";

// The port number of "--comN" (1-4), or 0.
int ComOption(std::string_view arg) {
  if (arg.size() != 6 || arg.substr(0, 5) != "--com") return 0;
  return arg[5] >= '1' && arg[5] <= '4' ? arg[5] - '0' : 0;
}

PortChoice ChoiceOf(std::string_view value, std::string source) {
  PortChoice choice;
  choice.source = std::move(source);
  if (value == kSim) {
    choice.kind = PortKind::Simulator;
  } else if (value == kNone) {
    choice.kind = PortKind::Absent;
  } else {
    choice.kind = PortKind::Device;
    choice.path = std::string(value);
  }
  return choice;
}

}  // namespace

PortOptions::Take PortOptions::TakeOption(int argc, char** argv, int& i, std::string& error) {
  std::string_view arg = argv[i];
  if (arg == kSimulate) {
    given_[0] = kSim;
    return Take::Taken;
  }
  std::string_view value;
  // Without '=' find gives npos and substr keeps the whole argument, so "--com2" and "--com2=sim"
  // both yield 2, while "--com12" is too long and yields 0.
  int com = ComOption(arg.substr(0, arg.find('=')));
  if (com == 0) return Take::NotMine;
  if (size_t equals = arg.find('='); equals != std::string_view::npos) {
    value = arg.substr(equals + 1);
  } else if (i + 1 < argc) {
    // Moves the caller's index on, so the value is not parsed as an option of its own.
    value = argv[++i];
  }
  if (value.empty()) {
    error = std::string(arg.substr(0, 6)) + " needs a device path, sim or none";
    return Take::Error;
  }
  // A later option for the same port replaces an earlier one, --simulate included, since that
  // writes COM1's slot.
  given_[com - 1] = std::string(value);
  return Take::Taken;
}

std::array<PortChoice, kPortCount> PortOptions::Resolve(const Environment& environment) const {
  std::array<PortChoice, kPortCount> choices;
  bool anyNamed = false;
  for (int n = 0; n < kPortCount; ++n) {
    std::string number = std::to_string(n + 1);
    if (!given_[n].empty()) {
      choices[n] = ChoiceOf(given_[n], "--com" + number);
      anyNamed = true;
      continue;
    }
    std::string variable = "KELDRA_COM" + number;
    const char* value = environment ? environment(variable.c_str()) : nullptr;
    if (value != nullptr && *value != '\0') {
      choices[n] = ChoiceOf(value, variable);
      anyNamed = true;
    }
  }
  // One named port, even as none, turns the defaults off for all four: with only --com2=sim,
  // /dev/ttyS0 is not tried.
  if (!anyNamed) {
    for (int n = 0; n < kPortCount; ++n) choices[n] = ChoiceOf("/dev/ttyS" + std::to_string(n), {});
  }
  return choices;
}

std::array<PortChoice, kPortCount> PortOptions::Resolve() const {
  return Resolve([](const char* name) -> const char* { return std::getenv(name); });
}

OpenedPorts OpenPorts(const std::array<PortChoice, kPortCount>& choices, const SimulatorFactory& simulator) {
  OpenedPorts opened;
  for (int n = 0; n < kPortCount; ++n) {
    const PortChoice& choice = choices[n];
    switch (choice.kind) {
      case PortKind::Absent: break;
      case PortKind::Simulator:
        if (simulator) opened.lines[n] = simulator();
        break;
      case PortKind::Device: {
        std::string error;
        opened.lines[n] = OpenHostSerialLine(choice.path, error);
        // The default ports have an empty source, so their failure to open goes unreported; only a
        // port somebody named yields an error.
        if (!opened.lines[n] && !choice.source.empty()) {
          opened.errors.push_back("COM" + std::to_string(n + 1) + ": " + error);
        }
        break;
      }
    }
  }
  return opened;
}

}  // namespace platform
