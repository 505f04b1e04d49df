// The radio's memories saved with SAVE NAME.MEM in sessions on the
// simulated radio: the round trip through a fresh radio, the question
// before a file is replaced, and the refusals.
#include "keldra/store/memory_save.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "keldra/link/radio_status.h"
#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
using testing_session::WorkingDirectory;
namespace keys = testing_keys;

constexpr std::array<const char*, 8> kModeWords = {"LSB", "USB", "CWW", "CWN", "AMW", "AMN", "FSK", "FM "};

// Every mode on the HAM VFO (14.0n MHz) and again on the GEN VFO (9.5n MHz,
// outside the ham bands, which only the GEN VFO reaches).
std::string EveryModeOnBothVfos() {
  std::string text = "* every mode, both VFOs\r\n";
  for (int n = 1; n <= 16; ++n) {
    const bool ham = n <= 8;
    char line[96];
    std::snprintf(line, sizeof line, "CHANNEL=%d FREQ=%07u MODE=%s VFO=%s\r\n", n,
                  (ham ? 1400000u : 950000u) + static_cast<unsigned>(n) * 1000u, kModeWords[(n - 1) % 8],
                  ham ? "HAM" : "GEN");
    text += line;
  }
  return text;
}

// The channels' part of the radio's status block: 16 records of mode, VFO
// kind and frequency.
std::vector<uint8_t> ChannelPositions(const ft980sim::Ft980& radio) {
  const auto block = radio.StatusBlock();
  return {block.begin() + status::ChannelPosition(1) - 1, block.end()};
}

// A keldra past its start-up on a radio of its own, in the test's directory.
struct Station {
  Station() {
    session.TypeStartUpKeys();
    session.Run();
  }
  void Enter(std::string_view line) {
    session.Type(line);
    session.Press(keys::kEnter);
    session.Run();
  }
  void Press(platform::Key key) {
    session.Press(key);
    session.Run();
  }
  ft980sim::Ft980& radio() { return session.sim()->radio(); }
  std::string Message() { return session.MessageLine(); }
  std::vector<std::string> Frames() { return testing_session::CommandNames(session.sim()->transcript()); }

  KeldraSession session;
};

// A channel's record of the status image as its line of the file; what no
// line could give back is a comment, and not counted.
TEST(MemorySave, EachChannelRecordAsItsLine) {
  struct Case {
    std::array<uint8_t, 6> record;  // mode, VFO flag, frequency
    std::string line;
  };
  const Case cases[] = {
      {{1, 0x80, 0x01, 0x42, 0x50, 0x00}, "CHANNEL=4 FREQ=1425000 MODE=USB VFO=HAM"},
      {{7, 0x80, 0x02, 0x96, 0x00, 0x00}, "CHANNEL=4 FREQ=2960000 MODE=FM VFO=HAM"},
      {{4, 0x00, 0x00, 0x15, 0x35, 0x50}, "CHANNEL=4 FREQ=0153550 MODE=AMW VFO=GEN"},
      {{8, 0x80, 0x01, 0x42, 0x50, 0x00}, "* channel 4 not saved: the radio gave mode code 8"},
      {{1, 0x40, 0x01, 0x42, 0x50, 0x00}, "* channel 4 not saved: the radio gave VFO flag 64"},
      {{1, 0x80, 0x01, 0x4A, 0x50, 0x00}, "* channel 4 not saved: the radio gave frequency bytes"},
      {{1, 0x80, 0x11, 0x42, 0x50, 0x00}, "* channel 4 not saved: the radio gave frequency bytes"},
      {{4, 0x00, 0x00, 0x01, 0x49, 0x99}, "* channel 4 not saved: the radio gave 0.14999 MHz, which no VFO tunes"},
      {{1, 0x80, 0x03, 0x00, 0x00, 0x00}, "* channel 4 not saved: the radio gave 30.00000 MHz, which no VFO tunes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RadioStatus radio;
    // The other channels on 14.000 00 MHz, USB, HAM.
    for (int ch = 1; ch <= 16; ++ch) {
      radio.Set(status::ChannelPosition(ch), 1);
      radio.Set(status::ChannelPosition(ch) + 1, 0x80);
      radio.Set(status::ChannelPosition(ch) + 2, 0x01);
      radio.Set(status::ChannelPosition(ch) + 3, 0x40);
    }
    for (int i = 0; i < 6; ++i) radio.Set(status::ChannelPosition(4) + i, c.record[i]);
    const MemoryFileLines file = MemoryFileLinesOf(radio, {.year = 2027, .month = 1, .day = 4, .hour = 2,
                                                           .minute = 7});
    ASSERT_EQ(file.lines.size(), 17u);
    EXPECT_EQ(file.lines[0], "* FT-980 memories saved by KELDRA 2027-01-04 02:07");
    EXPECT_EQ(file.lines[4], c.line);
    EXPECT_EQ(file.lines[1], "CHANNEL=1 FREQ=1400000 MODE=USB VFO=HAM");
    EXPECT_EQ(file.channels, c.line[0] == '*' ? 15 : 16);
  }
}

TEST(MemorySave, WhatIsSavedLoadsBackIntoAFreshRadioUnchanged) {
  WorkingDirectory dir;
  dir.Write("FILL.MEM", EveryModeOnBothVfos());
  std::vector<uint8_t> saved;
  {
    Station filled;
    filled.Enter("LOAD FILL.MEM");
    for (int n = 1; n <= 16; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(static_cast<int>(filled.radio().channel(n - 1).mode), (n - 1) % 8);
      EXPECT_EQ(filled.radio().channel(n - 1).ham, n <= 8);
    }
    filled.session.sim()->ClearTranscript();
    filled.Enter("save keep.mem");
    EXPECT_EQ(filled.Message(), "16 channels saved into KEEP.MEM");
    EXPECT_EQ(filled.Frames(), std::vector<std::string>{"CmdReadStatus"}) << "one status read";
    saved = ChannelPositions(filled.radio());
  }
  const std::string file = dir.Read("KEEP.MEM");
  EXPECT_EQ(file.substr(0, file.find("\r\n")), "* FT-980 memories saved by KELDRA 1992-09-19 14:05");
  EXPECT_NE(file.find("\r\nCHANNEL=8 FREQ=1408000 MODE=FM VFO=HAM\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\nCHANNEL=13 FREQ=0963000 MODE=AMW VFO=GEN\r\n"), std::string::npos) << file;
  EXPECT_FALSE(dir.Exists("KEEP.$$$"));

  Station fresh;
  ASSERT_NE(ChannelPositions(fresh.radio()), saved);
  fresh.Enter("LOAD KEEP.MEM");
  EXPECT_EQ(ChannelPositions(fresh.radio()), saved);
}

// The prompts and refusals of SAVE: what the message line says, what the
// file holds afterwards (the old text or the new), what the radio heard.
TEST(MemorySave, PromptsAndRefusals) {
  constexpr std::string_view kOld = "* old\r\n";
  struct Case {
    const char* what;
    std::string_view line;
    bool fileThere;
    std::function<void(Station&)> before;  // what the operator did first
    bool asks;                             // the question before the file is replaced
    std::vector<platform::Key> answer;     // typed at it
    std::string message;
    bool replaced;
    std::vector<std::string> frames;
  };
  const std::vector<std::string> kRead = {"CmdReadStatus"};
  const Case cases[] = {
      {"a new file", "SAVE NEW.MEM", false, nullptr, false, {}, "16 channels saved into NEW.MEM", true, kRead},
      {"Y replaces", "SAVE OLD.MEM", true, nullptr, true, {keys::Char('y')}, "16 channels saved into OLD.MEM", true,
       kRead},
      {"N keeps", "SAVE OLD.MEM", true, nullptr, true, {keys::Char('N')}, "Operator ABORTED", false, kRead},
      {"Enter keeps", "SAVE OLD.MEM", true, nullptr, true, {keys::kEnter}, "Operator ABORTED", false, kRead},
      {"Esc keeps", "SAVE OLD.MEM", true, nullptr, true, {keys::kEsc}, "Operator ABORTED", false, kRead},
      {"transmitting", "SAVE OLD.MEM", true, [](Station& s) { s.Press(keys::kTab); }, false, {},
       "ERROR - Not Available While Transmitting (Tab unkeys)", false, kRead},
      {"without control", "SAVE OLD.MEM", true,
       [](Station& s) { s.session.keldra().exchange.inControl = false; }, false, {},
       "FT-980 not under control - memories not saved", false, {}},
      {"a path", "SAVE ..\\OLD.MEM", true, nullptr, false, {}, "SAVE takes a file name NAME.MEM here, without a path",
       false, {}},
      {"a path", "SAVE SUB/OLD.MEM", true, nullptr, false, {}, "SAVE takes a file name NAME.MEM here, without a path",
       false, {}},
      {"a long name", "SAVE LONGERNAME.MEM", true, nullptr, false, {},
       "SAVE takes a file name NAME.MEM here, without a path", false, {}},
      {"another extension", "SAVE OLD.MEMO", true, nullptr, false, {},
       "SAVE takes a file name NAME.MEM here, without a path", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + std::string(c.line));
    WorkingDirectory dir;
    if (c.fileThere) dir.Write("OLD.MEM", kOld);
    Station s;
    if (c.before) c.before(s);
    s.session.sim()->ClearTranscript();
    s.Enter(c.line);
    if (c.asks) {
      EXPECT_EQ(s.Message(), "OLD.MEM exists - replace it? [y/N]");
      for (platform::Key key : c.answer) s.Press(key);
    }
    EXPECT_EQ(s.Message(), c.message);
    EXPECT_EQ(s.Frames(), c.frames);
    const std::string name = c.fileThere ? "OLD.MEM" : "NEW.MEM";
    const std::string text = dir.Read(name);
    EXPECT_EQ(text != kOld && !text.empty(), c.replaced) << text;
    EXPECT_FALSE(s.session.exited());
  }
}

// A full disk: the scratch file does not fit, the old file stays and the
// file error says why.
TEST(MemorySave, AFullDiskKeepsTheOldFile) {
  WorkingDirectory dir;
  dir.Write("OLD.MEM", "* old\r\n");
  Station s;
  s.session.machine().dos.LimitDiskRoom(100);
  s.Enter("SAVE OLD.MEM");
  s.Press(keys::Char('Y'));
  EXPECT_NE(s.session.Row(10).find(" File Error "), std::string::npos);
  EXPECT_NE(s.session.Row(11).find("Disk full-unable to write..."), std::string::npos) << s.session.Row(11);
  s.Press(keys::Char(' '));
  EXPECT_EQ(s.session.Row(10).find(" File Error "), std::string::npos);
  EXPECT_EQ(dir.Read("OLD.MEM"), "* old\r\n");
  EXPECT_FALSE(dir.Exists("OLD.$$$"));
}

}  // namespace
}  // namespace keldra
