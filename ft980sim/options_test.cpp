/*
 * Checks that the command line parser turns text into the right numbers and fields and that it
 * refuses bad input with a message. Frequencies are compared in 10 Hz units, and each argument
 * list is parsed into fresh options so that no earlier result can hide a failure.
 */
#include "ft980sim/options.h"

#include <gtest/gtest.h>

namespace ft980sim {
namespace {

TEST(Options, ParsesMegahertz) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t freq10Hz;
  };
  // One unit is 10 Hz, so five decimals are the finest step: 7.04501 gives 704501, while a sixth
  // decimal is refused rather than rounded.
  const Case cases[] = {
      {"14.250", true, 1425000},
      {"14", true, 1400000},
      {"7.04501", true, 704501},
      {"0.15", true, 15000},
      {"29.99999", true, 2999999},
      {"14.250001", false, 0},
      {"", false, 0},
      {"14,25", false, 0},
      {".5", false, 0},
      {"14.2x", false, 0},
      {"1000", false, 0},
  };
  for (const Case& k : cases) {
    uint32_t f = 0;
    EXPECT_EQ(ParseMhz(k.text, f), k.ok) << k.text;
    if (k.ok) {
      EXPECT_EQ(f, k.freq10Hz) << k.text;
    }
  }
}

TEST(Options, ReadsEveryOption) {
  ProgramOptions o;
  std::string error;
  // The fault values 3 to 8 all differ, so an option stored in another's field fails the test.
  ASSERT_TRUE(ParseProgramOptions(
      {"--pty", "--trace", "--signal", "14.250,7.05", "--drop-every", "3", "--corrupt-every", "4",
       "--duplicate-every", "5", "--wrong-echo", "6", "--silent-after", "7", "--slow-ms", "8"},
      o, error))
      << error;
  EXPECT_TRUE(o.pty);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.signals10Hz, (std::vector<uint32_t>{1425000, 705000}));
  EXPECT_EQ(o.faults.dropEvery, 3);
  EXPECT_EQ(o.faults.corruptEvery, 4);
  EXPECT_EQ(o.faults.duplicateEvery, 5);
  EXPECT_EQ(o.faults.wrongEchoEvery, 6);
  EXPECT_EQ(o.faults.silentAfterFrames, 7);
  EXPECT_EQ(o.faults.slowMs, 8);

  ProgramOptions d;
  ASSERT_TRUE(ParseProgramOptions({"/dev/ttyUSB0"}, d, error));
  EXPECT_EQ(d.device, "/dev/ttyUSB0");
  EXPECT_FALSE(d.pty);
}

TEST(Options, RefusesWhatMakesNoSense) {
  // The empty list is refused because neither a pty nor a device is named; --pty together with a
  // device is refused as well.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--pty", "/dev/ttyUSB0"},
      {"/dev/a", "/dev/b"},
      {"--pty", "--signal"},
      {"--pty", "--signal", "14.2,abc"},
      {"--pty", "--drop-every", "-1"},
      {"--pty", "--slow-ms", "x"},
      {"--pty", "--frobnicate"},
  };
  for (const auto& args : bad) {
    ProgramOptions o;
    std::string error;
    EXPECT_FALSE(ParseProgramOptions(args, o, error)) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(error.empty());
  }
  ProgramOptions h;
  std::string error;
  EXPECT_TRUE(ParseProgramOptions({"--help"}, h, error));
  EXPECT_TRUE(h.help);
  EXPECT_NE(HelpText().find("--slow-ms"), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(VersionText().rfind("ft980sim ", 0), 0u);
}

}  // namespace
}  // namespace ft980sim
