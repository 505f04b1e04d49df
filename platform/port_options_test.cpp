/*
 * Runs command lines and environments through PortOptions and compares what each port gets, then
 * checks which failures OpenPorts reports. The helper Resolve builds an argument vector from a
 * Case, feeds it to TakeOption and asks for the choices with a map in place of the process
 * environment. Variables set on the developer's machine therefore cannot change a result. The last
 * test fills in its choices by hand, so it does not depend on parsing.
 */
#include "platform/port_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

// The words in args leave out the program's name, which Resolve puts in front. A variable missing
// from environment counts as unset, while one with an empty value is set but empty; the table
// covers both.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> environment;
  // What each COM port gets: "-" absent, "sim", or a device path.
  std::array<std::string, kPortCount> expected;
};

std::string Describe(const PortChoice& choice) {
  switch (choice.kind) {
    case PortKind::Absent: return "-";
    case PortKind::Simulator: return "sim";
    case PortKind::Device: return choice.path;
  }
  return "?";
}

// Every word in args must belong to a port option; anything else fails the test here but does not
// stop it, since EXPECT_EQ carries on.
std::array<PortChoice, kPortCount> Resolve(const Case& c) {
  std::vector<std::string> words = {"prog"};
  words.insert(words.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must not grow or change after this loop.
  for (auto& word : words) argv.push_back(word.data());
  PortOptions options;
  // TakeOption leaves i on the option's value and ++i steps past it: for "--com2 /dev/ttyUSB0" i
  // goes from 1 to 2, then to 3, which ends the loop.
  for (int i = 1; i < static_cast<int>(argv.size()); ++i) {
    std::string error;
    EXPECT_EQ(options.TakeOption(static_cast<int>(argv.size()), argv.data(), i, error),
              PortOptions::Take::Taken)
        << error;
  }
  // The returned pointer belongs to the map in c, which outlives the call; null stands for an
  // unset variable, as with getenv.
  return options.Resolve([&](const char* name) -> const char* {
    auto it = c.environment.find(name);
    return it == c.environment.end() ? nullptr : it->second.c_str();
  });
}

TEST(PortOptions, NamedPortsOnlyAndTheDefaultsWhenNothingIsNamed) {
  const Case cases[] = {
      {"nothing named", {}, {}, {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}},
      {"simulate", {"--simulate"}, {}, {"sim", "-", "-", "-"}},
      {"one device", {"--com2", "/dev/ttyUSB0"}, {}, {"-", "/dev/ttyUSB0", "-", "-"}},
      {"with an equals sign", {"--com3=/dev/ttyACM0"}, {}, {"-", "-", "/dev/ttyACM0", "-"}},
      {"environment only", {}, {{"KELDRA_COM1", "/dev/ttyUSB1"}}, {"/dev/ttyUSB1", "-", "-", "-"}},
      {"none names a port too", {}, {{"KELDRA_COM1", "none"}}, {"-", "-", "-", "-"}},
      {"an empty variable names nothing",
       {},
       {{"KELDRA_COM2", ""}},
       {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}},
      {"option over environment",
       {"--com1", "sim"},
       {{"KELDRA_COM1", "/dev/ttyUSB1"}, {"KELDRA_COM4", "/dev/ttyUSB4"}},
       {"sim", "-", "-", "/dev/ttyUSB4"}},
      {"none on the command line", {"--com1", "none", "--com2", "sim"}, {}, {"-", "sim", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto choices = Resolve(c);
    for (int n = 0; n < kPortCount; ++n) EXPECT_EQ(Describe(choices[n]), c.expected[n]) << "COM" << n + 1;
  }
}

TEST(PortOptions, SaysWhoNamedAPort) {
  // The expected ports stay empty because this test compares only the sources.
  Case c{"", {"--com1", "/dev/ttyUSB0"}, {{"KELDRA_COM2", "/dev/ttyUSB1"}}, {}};
  auto choices = Resolve(c);
  EXPECT_EQ(choices[0].source, "--com1");
  EXPECT_EQ(choices[1].source, "KELDRA_COM2");
  EXPECT_EQ(choices[2].source, "");
}

TEST(PortOptions, LeavesOtherArgumentsAndRefusesAMissingValue) {
  // "--com5" lies just past the four ports, and "--com1" comes last so that no word is left for
  // its value.
  std::vector<std::string> words = {"prog", "--com5", "--help", "--com1"};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  PortOptions options;
  std::string error;
  int i = 1;
  EXPECT_EQ(options.TakeOption(4, argv.data(), i, error), PortOptions::Take::NotMine);
  i = 2;
  EXPECT_EQ(options.TakeOption(4, argv.data(), i, error), PortOptions::Take::NotMine);
  i = 3;
  EXPECT_EQ(options.TakeOption(4, argv.data(), i, error), PortOptions::Take::Error);
  EXPECT_EQ(error, "--com1 needs a device path, sim or none");
}

// A port named on purpose that does not open is worth a word, whoever named
// it; a default device that is not there is not.
TEST(PortOptions, OpeningSpeaksOfNamedPortsOnly) {
  std::array<PortChoice, kPortCount> choices;
  choices[0] = {PortKind::Device, "/nonexistent/ttyUSB7", "--com1"};
  choices[1] = {PortKind::Device, "/nonexistent/ttyUSB8", "KELDRA_COM2"};
  choices[2] = {PortKind::Device, "/nonexistent/ttyS2", ""};
  choices[3] = {PortKind::Simulator, "", "--com4"};
  // Counts the factory's calls: one for COM4, none for the devices. The factory returns null, and
  // the two errors expected below show that this adds no message of its own.
  int simulators = 0;
  OpenedPorts opened = OpenPorts(choices, [&]() -> std::unique_ptr<SerialLine> {
    ++simulators;
    return nullptr;
  });
  EXPECT_EQ(simulators, 1);
  // ASSERT stops the test here on a wrong count, before the lines below index into errors.
  ASSERT_EQ(opened.errors.size(), 2u);
  EXPECT_EQ(opened.errors[0], "COM1: cannot open /nonexistent/ttyUSB7: No such file or directory");
  EXPECT_EQ(opened.errors[1], "COM2: cannot open /nonexistent/ttyUSB8: No such file or directory");
}

}  // namespace
}  // namespace platform
