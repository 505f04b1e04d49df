// Memory files in sessions on the simulated radio: all sixteen channels
// filled through the load dialogue, lines that only tune or store nothing,
// a missing file, a memory file named by a menu entry, and the load at
// start-up, asked first when the radio was someone else's.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::KeldraSession;
using testing_session::Trimmed;
using testing_session::WorkingDirectory;
namespace keys = testing_keys;

constexpr platform::Key kShiftF1 = keys::Extended(platform::scan::kShiftF1);

// Channel n at 7.0n0 00 MHz (n > 9: 7.1..), LSB on the odd ones, CWN on
// the even.
uint32_t FreqOfChannel(int n) {
  return 700000u + static_cast<uint32_t>(n) * 1000u;
}
ft980sim::Mode ModeOfChannel(int n) {
  return n % 2 == 1 ? ft980sim::Mode::Lsb : ft980sim::Mode::Cwn;
}

std::string SixteenChannels() {
  std::string text = "* forty metres, every channel\r\n";
  for (int n = 1; n <= 16; ++n) {
    char line[80];
    std::snprintf(line, sizeof line, "channel=%d freq=%07u MODE=%s VFO=HAM\r\n", n, FreqOfChannel(n),
                  n % 2 == 1 ? "LSB" : "CWN");
    text += line;
  }
  return text;
}

class MemoryFile : public ::testing::Test {
 protected:
  void Start(std::string_view config = "") {
    if (!config.empty()) dir.Write("KELDRA.CFG", config);
    session.TypeStartUpKeys();
    session.Run();
  }
  void Load(std::string_view name) {
    session.Press(kShiftF1);
    session.Type(name);
    session.Press(keys::kEnter);
    session.Run();
  }
  ft980sim::Ft980& radio() { return session.sim()->radio(); }
  std::string Message() { return session.MessageLine(); }

  WorkingDirectory dir;
  KeldraSession session;
};

TEST_F(MemoryFile, SixteenLinesFillEveryChannel) {
  dir.Write("FORTY.MEM", SixteenChannels());
  Start();
  const int64_t before = session.machine().NowMs();
  Load("FORTY.MEM");
  ASSERT_FALSE(session.gaveUp());
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(radio().channel(n - 1).freq10Hz, FreqOfChannel(n));
    EXPECT_EQ(radio().channel(n - 1).mode, ModeOfChannel(n));
    EXPECT_TRUE(radio().channel(n - 1).ham);
  }
  EXPECT_GE(session.machine().NowMs() - before, 8000) << "half a second for every channel stored";
  // The display and the popup are gone; the radio ends on its VFO.
  EXPECT_EQ(session.Row(5).find("M E M O R Y"), std::string::npos);
  EXPECT_EQ(radio().selection(), ft980sim::Selection::Vfo);
  EXPECT_EQ(session.keldra().activeFilesPanel.files.memory.name, "FORTY.MEM");
  EXPECT_TRUE(session.keldra().activeFilesPanel.files.memory.loaded);
}

TEST_F(MemoryFile, TheProgressPopupAndTheMemoryDisplayWhileLoading) {
  dir.Write("FORTY.MEM", SixteenChannels());
  Start();
  const int64_t from = session.machine().NowMs();
  std::string popup, display;
  // A look at the screen part way through, from one of the load's waits.
  session.host().OnEveryWait([&] {
    if (!popup.empty() || session.machine().NowMs() - from < 4000) return;
    popup = Trimmed(session.Text(2, 6, 22)) + "|" + Trimmed(session.Text(2, 7, 22)) + "|" +
            Trimmed(session.Text(2, 8, 22));
    display = session.Text(34, 2, 36);
  });
  Load("FORTY.MEM");
  EXPECT_EQ(popup, " M E M O R Y  L O A D|        I N|  P R O G R E S S");
  EXPECT_EQ(display, " FT-980  M E M O R Y  S T O R A G E ");
}

TEST_F(MemoryFile, LinesThatOnlyTuneOrStoreNothing) {
  dir.Write("SOME.MEM",
            "CHANNEL=2 FREQ=2100000 MODE=USB\r\n"
            "FREQ=1825000 MODE=LSB\r\n"
            "* CHANNEL=3 FREQ=0700000\r\n"
            "CHANNEL=17 FREQ=0710000\r\n");
  Start();
  const ft980sim::Channel third = radio().channel(2);
  Load("SOME.MEM");
  EXPECT_EQ(radio().channel(1).freq10Hz, 2100000u);
  EXPECT_EQ(radio().channel(2).freq10Hz, third.freq10Hz) << "a comment stores nothing";
  EXPECT_EQ(radio().channel(1).mode, ft980sim::Mode::Usb);
  // The line without a channel tuned the radio, and the line with channel
  // 17 stored nothing anywhere: the channel selected stayed 2.
  EXPECT_EQ(radio().memoryChannel(), 1);
  EXPECT_EQ(radio().channel(1).freq10Hz, 2100000u);
  EXPECT_EQ(radio().hamVfoFreq(), 710000u);
}

TEST_F(MemoryFile, AMenuEntryNamingNoFileLoadsNothing) {
  dir.Write("M.MNU", "[1] memories\r\nLOAD=NOPE.MEM\r\n[2] other\r\nFREQ=1420000\r\n");
  Start();
  Load("M");
  session.Type("1\r");
  session.Run();
  EXPECT_EQ(Message(), "ERROR - Error In User File? Check \"Load=\" statement");
  EXPECT_FALSE(session.keldra().memoryFiles.memoryLoadPending);
  EXPECT_FALSE(session.keldra().activeFilesPanel.files.memory.loaded);
}

// The file KELDRA.CFG named went before the capture: the loader says so in
// a popup of its own and sends nothing of it.
TEST_F(MemoryFile, AFileThatIsGoneShowsTheFileErrorPopup) {
  dir.Write("GONE.MEM", SixteenChannels());
  dir.Write("KELDRA.CFG", "LOAD=GONE.MEM\r\n");
  const uint32_t first = radio().channel(0).freq10Hz;
  session.Type(" ");
  session.Run();  // at the configuration's summary
  std::filesystem::remove(dir.path() / "GONE.MEM");
  session.Type(" ");
  session.Run();
  EXPECT_NE(session.Row(10).find(" File Error "), std::string::npos);
  EXPECT_EQ(Trimmed(session.Text(14, 11, 53)), "    GONE.MEM not found!     <press any key>");
  session.Type(" ");
  session.Run();
  EXPECT_EQ(session.Row(10).find(" File Error "), std::string::npos);
  EXPECT_TRUE(session.keldra().exchange.inControl);
  EXPECT_EQ(radio().channel(0).freq10Hz, first);
  EXPECT_FALSE(session.keldra().memoryFiles.memoryLoadPending);
}

// CHANNEL= of the menu entry that names the file selects a channel; it
// does not make the file's first line store into it.
TEST_F(MemoryFile, AChannelTheMenuEntryChoseIsNotWrittenByTheFile) {
  dir.Write("M.MNU", "[1] memories\r\nCHANNEL=3 LOAD=NOTES.MEM\r\n[2] other\r\nFREQ=1420000\r\n");
  dir.Write("NOTES.MEM", "* only a note\r\nFREQ=1825000 MODE=LSB\r\n");
  Start();
  const ft980sim::Channel third = radio().channel(2);
  Load("M");
  session.Type("1\r");
  session.Run();
  EXPECT_EQ(radio().hamVfoFreq(), 1825000u) << "the file's line tuned the radio";
  EXPECT_EQ(radio().channel(2).freq10Hz, third.freq10Hz);
  EXPECT_EQ(radio().channel(2).mode, third.mode);
}

TEST_F(MemoryFile, AMenuEntryLoadsOneWhenTheMenuCloses) {
  dir.Write("M.MNU", "[1] memories\r\nLOAD=FORTY.MEM\r\n[2] other\r\nFREQ=1420000\r\n");
  dir.Write("FORTY.MEM", SixteenChannels());
  Start();
  Load("M");
  session.Type("1\r");
  session.Run();
  EXPECT_EQ(radio().channel(15).freq10Hz, FreqOfChannel(16));
}

TEST_F(MemoryFile, KeldraCfgLoadsOneAtStartUp) {
  dir.Write("FORTY.MEM", SixteenChannels());
  Start("LOAD=FORTY.MEM\r\n");
  EXPECT_TRUE(session.keldra().exchange.inControl);
  EXPECT_EQ(radio().channel(0).freq10Hz, FreqOfChannel(1));
  EXPECT_EQ(radio().channel(15).freq10Hz, FreqOfChannel(16));
  // The setup found at capture is put back afterwards.
  EXPECT_EQ(radio().operatingFreq(), 1425000u);
  EXPECT_FALSE(session.keldra().memoryFiles.memoryLoadPending);
}

// A radio that another program had captured: its memories are not filled
// without asking.
TEST_F(MemoryFile, ARadioUnderOutsideControlIsAskedFirst) {
  dir.Write("FORTY.MEM", SixteenChannels());
  dir.Write("KELDRA.CFG", "LOAD=FORTY.MEM\r\n");
  radio().SetExtControl(true);
  const uint32_t first = radio().channel(0).freq10Hz;
  session.TypeStartUpKeys();
  session.Run();
  EXPECT_EQ(Message(), "Load memory file? [Y/n]");
  session.Type("n");
  session.Run();
  EXPECT_EQ(radio().channel(0).freq10Hz, first);
  EXPECT_TRUE(session.keldra().memoryFiles.memoryFileName.empty()) << "N forgets the name";
}

TEST_F(MemoryFile, ARadioUnderOutsideControlLoadsOnYes) {
  dir.Write("FORTY.MEM", SixteenChannels());
  dir.Write("KELDRA.CFG", "LOAD=FORTY.MEM\r\n");
  radio().SetExtControl(true);
  session.TypeStartUpKeys();
  session.Type("y");
  session.Run();
  EXPECT_EQ(radio().channel(0).freq10Hz, FreqOfChannel(1));
}

}  // namespace
}  // namespace keldra
