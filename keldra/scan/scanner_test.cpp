// The scans in sessions on the virtual clock, against the simulated radio
// with its stations (the signal line) and its transcript: the waits of each
// step, the hold on a signal, the pause with its hand steps, the four scans
// with their own ways, the scan options, and what every way out leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ft980sim/signal_schedule.h"
#include "keldra/link/cat_line.h"
#include "keldra/link/frequency_text.h"
#include "tests/testing/cat_transcript.h"
#include "tests/testing/keldra_rig.h"
#include "tests/testing/keldra_session.h"
#include "tests/testing/keys.h"
#include "tests/testing/recorded_radio.h"
#include "tests/testing/working_directory.h"

namespace keldra {
namespace {

using testing_session::TimedCommand;
using testing_session::Trimmed;
namespace keys = testing_keys;
namespace scan = platform::scan;

constexpr platform::Key kCtrlB = keys::Char(2);
constexpr platform::Key kCtrlN = keys::Char(14);
constexpr platform::Key kCtrlS = keys::Char(19);
constexpr platform::Key kCtrlT = keys::Char(20);
constexpr platform::Key kCtrlV = keys::Char(22);
constexpr platform::Key kCtrlBackspace = platform::kKeyCtrlBackspace;
constexpr platform::Key kF9 = keys::Extended(scan::kF9);
constexpr platform::Key kAltF5 = keys::Extended(scan::kAltF5);

// One wait slice more than the hang, for waits of these lengths.
constexpr double kWaitOf1s = 1250, kWaitOfNorm = 500;
// What a test allows around a wait: the exchange ends at a tick of the
// serial wait.
constexpr double kSlack = 60;

// A keldra in a directory of its own on the simulated radio, past its
// start-up.
class ScanSession {
 public:
  // The radio on freq10Hz (the capture reads it), stations on the air,
  // this KELDRA.CFG; the transcript starts after the start-up.
  void Start(std::string_view config = "", uint32_t freq10Hz = 1425000, std::vector<uint32_t> stations = {}) {
    if (!config.empty()) dir.Write("KELDRA.CFG", config);
    testing_session::FrontPanelCommand(radio(), WithFrequency(CmdSetFrequency, BcdFromUnits(freq10Hz)));
    radio().SetSignals(ft980sim::SignalSchedule(std::move(stations)));
    session.TypeStartUpKeys();
    session.Run();
    ASSERT_TRUE(k().exchange.inControl);
    session.sim()->ClearTranscript();
  }
  void Press(platform::Key key) {
    session.Press(key);
    session.Run();
  }
  void Type(std::string_view text) {
    session.Type(text);
    session.Run();
  }
  // An answer at a prompt: the text, then Enter.
  void Answer(std::string_view text) {
    session.Type(text);
    session.Press(keys::kEnter);
  }
  // The program runs on for ms of virtual time (the scan goes on).
  void RunFor(int ms) {
    session.Wait(ms);
    session.Run();
  }
  // Ctrl-B with a hang time and a step in kHz ("" keeps the shown ones).
  void StartBandScan(std::string_view hang = "", std::string_view stepKhz = "") {
    session.Press(kCtrlB);
    Answer(hang);
    Answer(stepKhz);
    session.Run();
  }

  // Ctrl-N with a channel count and a hang time.
  void StartMemoryScan(std::string_view lastChannel = "", std::string_view hang = "") {
    session.Press(kCtrlN);
    Answer(lastChannel);
    Answer(hang);
    session.Run();
  }

  Keldra& k() { return session.keldra(); }
  ft980sim::Ft980& radio() { return session.sim()->radio(); }
  std::string Message() { return session.MessageLine(); }
  std::string Row(int row) { return Trimmed(session.Row(row)); }
  std::vector<std::string> Frames() { return testing_session::CommandNames(session.sim()->transcript()); }
  std::vector<TimedCommand> Commands(std::string_view name) {
    std::vector<TimedCommand> named;
    for (const TimedCommand& c : testing_session::TimedCommands(session.sim()->transcript()))
      if (c.name == name) named.push_back(c);
    return named;
  }
  // The frequencies of the set-frequency frames, in 10 Hz units.
  std::vector<uint32_t> FrequenciesSent() {
    std::vector<uint32_t> freqs;
    for (const TimedCommand& c : Commands("CmdSetFrequency"))
      freqs.push_back(UnitsFromBcd({c.bytes[1], c.bytes[2], c.bytes[3], c.bytes[4]}));
    return freqs;
  }
  // The channels selected, 1-16.
  std::vector<int> ChannelsSelected() {
    std::vector<int> channels;
    for (const TimedCommand& c : Commands("CmdSelectChannel")) channels.push_back(c.bytes[1] + 1);
    return channels;
  }
  bool ScreenShows(std::string_view text) {
    for (int row = 1; row <= 25; ++row)
      if (session.Row(row).find(text) != std::string::npos) return true;
    return false;
  }

  testing_session::WorkingDirectory dir;
  testing_session::KeldraSession session;
};

class Scanning : public ::testing::Test {
 protected:
  ScanSession s;
};

// --- the engine ---------------------------------------------------------------------

// A wait is its hang time in quarter seconds and one more: 1.00 s waits
// 1.25 s, 0.1 s and NORM (with the signal line watched) 0.5 s, 5 s 5.25 s;
// the memory scan's NORM is 1 s.
TEST(ScanEngine, EachStepWaitsItsHangTimeAndOneSliceMore) {
  struct Case {
    const char* name;
    bool agc;
    bool memoryScan;
    const char* hang;
    double waitMs;
  };
  const Case cases[] = {
      {"band scan, 1.00 s", false, false, "", kWaitOf1s},
      {"band scan, NORM", true, false, "", kWaitOfNorm},
      {"band scan, 0.1 s", false, false, ".1", kWaitOfNorm},
      {"band scan, 5 s", false, false, "5", 5250},
      {"a hang time with a minus sign", false, false, "-2", kWaitOf1s},
      {"memory scan, NORM", true, true, "", kWaitOf1s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScanSession s;
    s.Start(c.agc ? "AGC=YES\r\n" : "");
    if (c.memoryScan) {
      s.StartMemoryScan("", c.hang);
    } else {
      s.StartBandScan(c.hang);
    }
    s.RunFor(static_cast<int>(4 * c.waitMs + 1500));
    const std::vector<TimedCommand> steps = s.Commands(c.memoryScan ? "CmdSelectChannel" : "CmdSetFrequency");
    // The band scan's first frames are the Scan every step and the lower
    // edge, its first step follows at once; then every step has waited.
    const size_t firstWaited = c.memoryScan ? 1 : 3;
    ASSERT_GE(steps.size(), firstWaited + 3);
    for (size_t i = firstWaited; i < steps.size(); ++i) EXPECT_NEAR(steps[i].quietMs, c.waitMs, kSlack) << i;
    EXPECT_TRUE(s.k().activity.scanActive);
  }
}

// A signal holds the scan for the alert tune and 5.25 s, then it scans on.
TEST_F(Scanning, ASignalHoldsAboutFiveSecondsThenTheScanGoesOn) {
  s.Start("AGC=YES\r\n", 1425000, {1403000});
  s.StartBandScan();
  s.RunFor(2000);
  EXPECT_EQ(s.Message(), "SIGNAL:  14.030.000");
  EXPECT_EQ(s.session.Attr(20, 25) & 0x0F, 0x0C) << "light red";
  s.session.ExpectScreen("scan_signal_hold");
  s.RunFor(6000);
  const std::vector<uint32_t> freqs = s.FrequenciesSent();
  ASSERT_GE(freqs.size(), 7u);
  EXPECT_EQ(std::vector<uint32_t>(freqs.begin() + 2, freqs.begin() + 7),
            (std::vector<uint32_t>{1401000, 1402000, 1403000, 1404000, 1405000}));
  const std::vector<TimedCommand> steps = s.Commands("CmdSetFrequency");
  // The tune: six notes of 40 ms and their octaves of 20 ms.
  EXPECT_NEAR(steps[5].quietMs, 5250 + 6 * 60, kSlack) << "the hold";
  EXPECT_NEAR(steps[6].quietMs, kWaitOfNorm, kSlack) << "scanning again";
  EXPECT_EQ(s.Message(), "S C A N N I N G");
}

// The hold is heard: each tone of the alert tune is a bell, none with
// BELL=NO.
TEST(ScanEngine, TheHoldOnASignalIsHeard) {
  const struct {
    std::string_view config;
    int bells;
  } cases[] = {{"AGC=YES\r\nBELL=YES\r\n", 12}, {"AGC=YES\r\nBELL=NO\r\n", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    ScanSession s;
    s.Start(c.config, 1425000, {1403000});
    const int before = s.session.bells();
    s.StartBandScan();
    s.RunFor(2000);
    ASSERT_EQ(s.Message(), "SIGNAL:  14.030.000");
    EXPECT_EQ(s.session.bells() - before, c.bells);
  }
}

// With the IF display shown, ten blocks over its passband while the scan
// holds on a signal.
TEST_F(Scanning, TheIfDisplayShowsTheSignalBarDuringTheHold) {
  constexpr uint8_t kBlock = 219;
  s.Start("AGC=YES\r\n", 1425000, {1403000});
  s.Press(keys::Extended(scan::kF8));
  s.Press(keys::kEnter);  // the keys back, the picture left standing
  ASSERT_TRUE(s.k().activeDisplays.ifShown);
  s.StartBandScan();
  s.RunFor(2000);
  ASSERT_EQ(s.Message(), "SIGNAL:  14.030.000");
  for (int column = 42; column < 52; ++column) EXPECT_EQ(s.session.Char(column, 4), kBlock) << column;
  s.RunFor(6000);
  ASSERT_EQ(s.Message(), "S C A N N I N G");
  EXPECT_NE(s.session.Char(42, 4), kBlock) << "gone with the hold";
}

TEST_F(Scanning, AKeyDuringTheHoldPauses) {
  s.Start("AGC=YES\r\n", 1425000, {1403000});
  s.StartBandScan();
  s.RunFor(2000);
  ASSERT_EQ(s.Message(), "SIGNAL:  14.030.000");
  s.Type(" ");
  s.RunFor(8000);
  EXPECT_EQ(s.Message(), "Any=resume scan | BkSp/^BkSp=\xC2\xB1last | ESC to exit");
  EXPECT_EQ(s.FrequenciesSent().back(), 1403000u) << "it stays on the signal";
  s.Press(keys::kEsc);
  EXPECT_EQ(s.Message(), "Scan Terminated...");
}

// Paused, Backspace and Ctrl-Backspace step by hand and the scan stays
// paused; the space bar scans on.
TEST_F(Scanning, HandStepsKeepThePauseAndTheSpaceBarResumes) {
  s.Start();
  s.StartBandScan(".01");
  s.RunFor(1100);
  s.Type(" ");
  const uint32_t paused = s.FrequenciesSent().back();
  s.Press(keys::kBackspace);
  s.Press(keys::kBackspace);
  s.Press(kCtrlBackspace);
  s.RunFor(3000);
  EXPECT_EQ(s.FrequenciesSent().back(), paused - 1000);
  EXPECT_EQ(s.session.Text(2, 23, 10), FreqDisplayText(BcdFromUnits(paused - 1000)))
      << "the digits are back in the pause";
  EXPECT_EQ(s.Message(), "Any=resume scan | BkSp/^BkSp=\xC2\xB1last | ESC to exit");
  const size_t sent = s.FrequenciesSent().size();
  s.Type(" ");
  s.RunFor(1100);
  EXPECT_GT(s.FrequenciesSent().size(), sent);
  EXPECT_EQ(s.Message(), "S C A N N I N G");
}

// Alt-X reads as 45, the code of "-": "-" pauses, Alt-X ends the scan and
// nothing else.
TEST_F(Scanning, AltXEndsTheScanOnlyAndMinusPauses) {
  s.Start();
  s.StartBandScan(".01");
  s.RunFor(1100);
  s.Type("-");
  EXPECT_EQ(s.Message(), "Any=resume scan | BkSp/^BkSp=\xC2\xB1last | ESC to exit");
  EXPECT_TRUE(s.k().activity.scanActive);
  s.Type(" ");
  s.RunFor(600);
  s.Press(keys::kAltX);
  EXPECT_EQ(s.Message(), "Scan Terminated...");
  EXPECT_FALSE(s.k().activity.scanActive);
  EXPECT_FALSE(s.ScreenShows("Exit Options"));
  EXPECT_FALSE(s.session.exited());
  const size_t sent = s.Frames().size();
  s.RunFor(2000);
  EXPECT_EQ(s.Frames().size(), sent) << "the main loop waits for a key";
}

// However a scan ends, " S C A N  O N  " goes, the digits come back in
// their colour and the AGC indicator stops blinking.
TEST(ScanEngine, ScanOnNeverStaysAfterTheScan) {
  for (const char* config : {"AGC=YES\r\n", "AGC=YES BIGFREQNUM=YES\r\n"}) {
    SCOPED_TRACE(config);
    ScanSession s;
    s.Start(config);
    s.StartBandScan();
    s.RunFor(700);
    ASSERT_TRUE(s.ScreenShows("S C A N  O N") || s.k().frequencyDisplay.layout().bigDigits());
    s.Press(keys::kEsc);
    EXPECT_FALSE(s.ScreenShows("S C A N"));
    EXPECT_FALSE(s.k().frequencyDisplay.scanning);
    const int agcRow = s.k().frequencyDisplay.layout().AgcIndicatorRow();
    EXPECT_EQ(s.session.Text(70, agcRow, 3), "AGC");
    EXPECT_EQ(s.session.Attr(70, agcRow) & 0x80, 0) << "not blinking";
    if (!s.k().frequencyDisplay.layout().bigDigits()) {
      EXPECT_EQ(s.session.Text(2, 23, 16), FreqDisplayText(s.k().radio.operatingFreq()) + "      ");
    } else {
      EXPECT_NE(s.session.Row(21).find("\xE2\x96\x88"), std::string::npos) << "big digits drawn";
    }
  }
}

// In the pause each signal that comes up rings the bell.
TEST_F(Scanning, ASignalThatComesUpInThePauseRingsTheBell) {
  s.Start("AGC=YES\r\n");
  s.StartBandScan();
  s.RunFor(700);
  s.Type(" ");
  const int bells = s.session.bells();
  s.radio().SetSignals(ft980sim::SignalSchedule({s.radio().operatingFreq()}));
  s.RunFor(500);
  EXPECT_EQ(s.session.bells(), bells + 1);
  s.RunFor(500);
  EXPECT_EQ(s.session.bells(), bells + 1) << "once for each rise";
}

// A transmitter keyed by Tab must not be swept across the band.
TEST_F(Scanning, NoScanStartsWhileTheTransmitterIsKeyed) {
  s.dir.Write("NETS.MNU", "[1] a\r\nFREQ=1421000\r\n[2] b\r\nFREQ=1422000\r\n");
  s.Start("LOAD=NETS.MNU\r\nSLOT=1401000 SLOT=1402000\r\n");
  s.Press(keys::kTab);
  ASSERT_TRUE(s.radio().transmitting());
  const std::vector<std::vector<platform::Key>> starts = {
      {kCtrlB}, {kCtrlN}, {kCtrlV}, {keys::kEnter}, {kF9, keys::kEnter}};
  for (const auto& start : starts) {
    s.session.sim()->ClearTranscript();
    for (platform::Key key : start) s.session.Press(key);
    s.session.Run();
    EXPECT_EQ(s.Message(), "ERROR - Not Available While Transmitting (Tab unkeys)");
    EXPECT_TRUE(s.Frames().empty());
    EXPECT_FALSE(s.k().activity.scanActive);
  }
  EXPECT_TRUE(s.radio().transmitting()) << "the operator's own key";
}

// Escape at any prompt leaves the radio where it was: the tabs switched off
// for the prompts are on again, the top of the screen is drawn again, and
// nothing moved the radio.
TEST(ScanEngine, EscapeAtAnyPromptLeavesTheRadioAsItWas) {
  struct Case {
    const char* name;
    std::vector<platform::Key> keys;
    std::vector<std::string> frames;  // the tabs off and on again, nothing else
  };
  const std::vector<std::string> tabsOffAndOn = {"CmdToggleTabs", "CmdToggleTabs"};
  const Case cases[] = {
      {"memory scan, channels", {kCtrlN, keys::kEsc}, tabsOffAndOn},
      {"memory scan, hang time", {kCtrlN, keys::Char('4'), keys::kEnter, keys::kEsc}, tabsOffAndOn},
      {"slot scan, hang time", {kCtrlV, keys::kEsc}, tabsOffAndOn},
      {"menu scan, hang time", {keys::kEnter, keys::kEsc}, tabsOffAndOn},
      {"band scan, hang time", {kCtrlB, keys::kEsc}, {}},
      {"band scan, Scan every", {kCtrlB, keys::kEnter, keys::kEsc}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScanSession s;
    s.dir.Write("NETS.MNU", "[1] a\r\nFREQ=1421000\r\n[2] b\r\nFREQ=1422000\r\n");
    s.Start("LOAD=NETS.MNU\r\nSLOT=1401000 SLOT=1402000\r\n");
    s.Press(kCtrlT);
    ASSERT_TRUE(s.radio().tabsOn());
    s.session.sim()->ClearTranscript();
    for (platform::Key key : c.keys) s.session.Press(key);
    s.session.Run();
    EXPECT_EQ(s.Message(), "Operator ABORTED");
    EXPECT_EQ(s.Frames(), c.frames);
    EXPECT_TRUE(s.radio().tabsOn());
    EXPECT_EQ(s.radio().operatingFreq(), 1425000u);
    EXPECT_FALSE(s.k().activity.scanActive);
    EXPECT_NE(s.Row(13).find("Filter Model"), std::string::npos) << s.Row(13);
    EXPECT_FALSE(s.ScreenShows("M E M O R Y  S C A N")) << "the popup is gone";
  }
}

// --- the memory scan ------------------------------------------------------------------

TEST_F(Scanning, MemoryScanOfFourChannelsGoesRoundAndBackspaceFromOneGoesToFour) {
  testing_session::FillMemoryChannels(s.radio(), 700000, 1000);
  s.Start();
  s.StartMemoryScan("4");
  s.RunFor(2200);
  s.session.ExpectScreen("memory_scan_popup");
  s.RunFor(6000);
  const std::vector<int> channels = s.ChannelsSelected();
  ASSERT_GE(channels.size(), 6u);
  EXPECT_EQ(std::vector<int>(channels.begin(), channels.begin() + 6), (std::vector<int>{1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(s.Frames()[0], "CmdSelectMem") << "on the memories first";

  s.Type(" ");
  for (int i = 0; i < 4 && s.k().scanner.memoryScan.channel != 1; ++i) s.Press(keys::kBackspace);
  ASSERT_EQ(s.k().scanner.memoryScan.channel, 1);
  s.Press(keys::kBackspace);
  EXPECT_EQ(s.radio().memoryChannel(), 3);
  EXPECT_EQ(s.session.Text(24, 13, 35), "Chn No:  4 =   7.030.000 USB HAM   ");

  // It ends naming the channel the radio stands on, with the memory
  // display.
  s.Press(keys::kEsc);
  EXPECT_EQ(s.Message(), "Scan halted at Channel  4");
  EXPECT_NE(s.Row(2).find("M E M O R Y  S T O R A G E"), std::string::npos);
  EXPECT_FALSE(s.ScreenShows("M E M O R Y  S C A N"));
  EXPECT_TRUE(s.k().exchange.inControl);
}

// A step is the select and the hang time: the full status is read once,
// as the scan ends.
TEST_F(Scanning, MemoryScanStepsSendOnlyTheSelect) {
  testing_session::FillMemoryChannels(s.radio(), 700000, 1000);
  s.Start();
  s.StartMemoryScan("4");
  s.RunFor(5000);
  const std::vector<std::string> frames = s.Frames();
  ASSERT_GE(frames.size(), 5u);
  const size_t first = std::find(frames.begin(), frames.end(), "CmdSelectChannel") - frames.begin();
  for (size_t i = first; i < frames.size(); ++i) EXPECT_EQ(frames[i], "CmdSelectChannel") << i;
  const std::vector<TimedCommand> selects = s.Commands("CmdSelectChannel");
  ASSERT_GE(selects.size(), 3u);
  EXPECT_NEAR(selects[2].quietMs, kWaitOf1s, kSlack) << "the hang time alone between two channels";
  s.Press(keys::kEsc);
  EXPECT_EQ(s.Frames().back(), "CmdReadStatus");
}

// A channel count typed with a minus sign scans all sixteen: the channel
// counter never runs past the status image's sixteen channels.
TEST_F(Scanning, AChannelCountWithAMinusSignScansAllSixteen) {
  testing_session::FillMemoryChannels(s.radio(), 1400000, 1000);
  s.Start();
  s.StartMemoryScan("-3", ".01");
  EXPECT_EQ(s.k().scanner.memoryScan.lastChannel, 16);
  s.RunFor(17 * 900);
  const std::vector<int> channels = s.ChannelsSelected();
  ASSERT_GE(channels.size(), 17u);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(channels[static_cast<size_t>(i)], i % 16 + 1);
}

// --- the band scan -------------------------------------------------------------------

// On 40 m with the tabs off: from the band's bottom edge up, and after the
// last step below the top edge back to the bottom edge, where it stays for
// one step.
TEST_F(Scanning, BandScanOnFortyMetresWrapsToTheBottomEdgeAndStaysOneStep) {
  s.Start("", 710000);
  s.StartBandScan(".01", "100");
  s.RunFor(3700);
  const std::vector<uint32_t> freqs = s.FrequenciesSent();
  ASSERT_GE(freqs.size(), 8u);
  EXPECT_EQ(std::vector<uint32_t>(freqs.begin(), freqs.begin() + 8),
            (std::vector<uint32_t>{720000,  // the Scan every prompt's own step
                                   700000, 710000, 720000, 730000, 700000, 710000, 720000}));
  const std::vector<TimedCommand> steps = s.Commands("CmdSetFrequency");
  EXPECT_NEAR(steps[5].quietMs, kWaitOfNorm, kSlack) << "at the top for one step";
  EXPECT_NEAR(steps[6].quietMs, kWaitOfNorm, kSlack) << "at the bottom for one step";
  s.Press(keys::kEsc);
  testing_session::ExpectGoldenTranscript("band_scan_40m_wrap", s.session.sim()->transcript());
}

// In the pause the hand steps go round the band: back from the lower limit
// to the top, forward from the top to the lower limit, and forward from the
// lower limit one step up.
TEST_F(Scanning, BandScanHandStepsGoRoundTheBand) {
  s.Start("", 705000);
  s.StartBandScan(".01", "100");
  s.RunFor(100);
  s.Type(" ");
  ASSERT_EQ(s.radio().operatingFreq(), 710000u);
  const std::vector<std::pair<platform::Key, uint32_t>> steps = {
      {keys::kBackspace, 700000}, {keys::kBackspace, 730000}, {kCtrlBackspace, 700000},
      {kCtrlBackspace, 710000},   {kCtrlBackspace, 720000},
  };
  for (const auto& [key, freq] : steps) {
    s.Press(key);
    EXPECT_EQ(s.radio().operatingFreq(), freq);
    EXPECT_EQ(s.k().scanner.bandScan.position, static_cast<int32_t>(freq));
  }
}

// Back from the band's top by a step that does not divide the band: the
// steps stop at the low edge itself rather than below the band, and from
// there go round to the top (the help page says so).
TEST_F(Scanning, BandScanStepsBackStopAtTheLowEdge) {
  s.Start("", 705000);
  s.StartBandScan(".01", "70");
  s.RunFor(100);
  s.Type(" ");
  ASSERT_EQ(s.radio().operatingFreq(), 707000u);
  const std::vector<uint32_t> back = {700000, 730000, 723000, 716000, 709000, 702000, 700000, 730000};
  for (uint32_t freq : back) {
    s.Press(keys::kBackspace);
    EXPECT_EQ(s.radio().operatingFreq(), freq);
  }
}

// A key that is no answer at "Scan every" changes nothing: the scan goes
// on with the step in use, from the lower limit. Esc abandons it.
TEST(BandScanStep, AStrayKeyKeepsTheStepAndEscAbandons) {
  const struct {
    platform::Key key;
    bool scans;
  } cases[] = {{keys::Char('x'), true}, {keys::Extended(scan::kF3), true}, {keys::kEsc, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.ch);
    ScanSession s;
    s.Start("", 705000);
    s.session.Press(kCtrlB);
    s.Answer(".01");
    s.session.Press(c.key);
    s.session.Run();
    s.RunFor(1500);
    EXPECT_EQ(s.k().activity.scanActive, c.scans);
    if (!c.scans) {
      EXPECT_EQ(s.Message(), "Operator ABORTED");
      continue;
    }
    const std::vector<uint32_t> freqs = s.FrequenciesSent();
    ASSERT_GE(freqs.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(freqs.begin(), freqs.begin() + 3),
              (std::vector<uint32_t>{700000, 701000, 702000}))
        << "from the lower limit by the 10 kHz shown, no step up at the prompt";
    s.Press(keys::kEsc);
  }
}

// A frequency the radio refuses is reported, and the scan goes on past it
// (here the tabs reach beyond the 20 m segment the HAM VFO takes).
TEST_F(Scanning, BandScanPassesOverAFrequencyTheRadioRefuses) {
  s.radio().SetTabLimits(1455000, 1445000);
  s.Start("", 1446000);
  s.Press(kCtrlT);
  ASSERT_TRUE(s.radio().tabsOn());
  s.StartBandScan(".01", "20");
  s.RunFor(1300);
  EXPECT_EQ(s.Message(), "ERROR - Beyond FT980 Capability -") << "14.510 refused";
  s.RunFor(2000);
  const std::vector<uint32_t> freqs = s.FrequenciesSent();
  ASSERT_GE(freqs.size(), 9u);
  EXPECT_EQ(std::vector<uint32_t>(freqs.begin(), freqs.begin() + 9),
            (std::vector<uint32_t>{1448000, 1445000, 1447000, 1449000, 1451000, 1453000, 1455000, 1445000,
                                   1447000}));
  EXPECT_TRUE(s.k().activity.scanActive);
}

// --- the slot scan ----------------------------------------------------------------------

// Right after the fifth slot is marked: 4, 3, 2, 1, 5, 4, each held for two
// hang periods.
TEST_F(Scanning, SlotScanGoesBackwardsFromTheSlotBeforeTheOneMarked) {
  s.Start("SLOT=1401000 SLOT=1402000 SLOT=1403000 SLOT=1404000\r\n");
  s.Press(kCtrlS);
  ASSERT_EQ(s.k().slots.table.current, 5);
  s.session.Press(kCtrlV);
  s.Answer("");
  s.session.Run();
  s.RunFor(6 * 2550);
  const std::vector<uint32_t> freqs = s.FrequenciesSent();
  ASSERT_GE(freqs.size(), 6u);
  EXPECT_EQ(std::vector<uint32_t>(freqs.begin(), freqs.begin() + 6),
            (std::vector<uint32_t>{1404000, 1403000, 1402000, 1401000, 1425000, 1404000}));
  const std::vector<TimedCommand> steps = s.Commands("CmdSetFrequency");
  EXPECT_NEAR(steps[1].quietMs, 2 * kWaitOf1s, kSlack);
  EXPECT_EQ(s.session.Text(36, 25, 24), " [Slots 1 thru 5]  SLOT>");

  s.Type(" ");
  s.Press(keys::kBackspace);
  EXPECT_EQ(s.Message().substr(0, 32), "<Scan Marker Mode> Restore slot ");
}

TEST_F(Scanning, SlotScanShowsASlotTheRadioRefusesAsPseudo) {
  s.Start("SLOT=1401000 SLOT=1500000\r\n");
  s.session.Press(kCtrlV);
  s.Answer(".01");
  s.session.Run();
  s.RunFor(600);
  ASSERT_EQ(s.k().slots.table.current, 2);
  EXPECT_EQ(s.session.Text(62, 25, 13), "(pseudo):   2");
  EXPECT_EQ(s.radio().operatingFreq(), 1425000u) << "the radio kept its frequency";
}

TEST_F(Scanning, SlotScanNeedsTwoSlotsAndChangesNothingWithout) {
  s.Start("SLOT=1401000\r\n");
  s.Press(kCtrlT);
  s.session.sim()->ClearTranscript();
  s.Press(kCtrlV);
  EXPECT_EQ(s.Message(), "ERROR - Two or more slots necessary for this function...");
  EXPECT_TRUE(s.Frames().empty());
  EXPECT_FALSE(s.k().activity.scanActive);
}

// --- the menu scan ------------------------------------------------------------------

TEST_F(Scanning, MenuScanWithoutAMenuSaysSoAndClearsScanActive) {
  s.Start();
  s.Press(keys::kEnter);
  EXPECT_EQ(s.Message(), "ERROR - Menu File not loaded - use ShftF1 (or CtrlX)");
  EXPECT_FALSE(s.k().activity.scanActive);
}

// Entries run in turn, from the first again after the last; one that sends
// nothing takes no hang time, and its general statements are not applied.
TEST_F(Scanning, MenuScanRunsTheEntriesInTurn) {
  s.dir.Write("NETS.MNU",
              "[1] one\r\nFREQ=1401000\r\n[2] nothing\r\nZSTAMP=YES\r\n[3] three\r\nFREQ=1403000\r\n");
  s.Start("LOAD=NETS.MNU\r\n");
  s.session.Press(keys::kEnter);
  s.Answer("");
  s.session.Run();
  s.RunFor(4000);
  const std::vector<uint32_t> freqs = s.FrequenciesSent();
  ASSERT_GE(freqs.size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>(freqs.begin(), freqs.begin() + 3),
            (std::vector<uint32_t>{1401000, 1403000, 1401000}));
  // Each entry begins with the IF filters centred: the first frame of an
  // entry tells when it started.
  const std::vector<TimedCommand> entries = s.Commands("CmdSetIfWidth");
  ASSERT_GE(entries.size(), 4u);
  EXPECT_NEAR(entries[1].quietMs, kWaitOf1s, kSlack) << "after entry 1";
  EXPECT_LT(entries[2].quietMs, kSlack) << "entry 2 sent nothing: no wait";
  EXPECT_NEAR(entries[3].quietMs, kWaitOf1s, kSlack) << "after entry 3";
  EXPECT_FALSE(s.k().logFiles.state.zuluStamp) << "no general statement during a scan";
  EXPECT_EQ(s.Row(1).substr(0, 3), "[" + std::to_string(s.k().scanner.menuScan.entry) + "]")
      << "the entry on the top line";
  s.Press(keys::kEsc);
  EXPECT_EQ(s.Message(), "Scan Terminated...");
}

// Entries go in the file's order whatever their numbers: the scan, the
// steps by hand and the popup's cursor reach [5] of [1], [3], [5].
TEST(MenuOrder, EntriesWhoseNumbersSkipAreReachedInTheFilesOrder) {
  const struct {
    std::string_view what;
    std::vector<platform::Key> keys;
    int runMs;
    std::vector<uint32_t> freqs;
  } cases[] = {
      {"scan", {keys::kEnter, keys::kEnter}, 4000, {1401000, 1403000, 1405000}},
      {"steps", {kCtrlBackspace, kCtrlBackspace, kCtrlBackspace}, 0, {1403000, 1405000, 1401000}},
      {"cursor", {keys::Char(' '), keys::kDown, keys::kDown, keys::kEnter}, 0, {1405000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanSession s;
    s.dir.Write("ODD.MNU", "[1] one\r\nFREQ=1401000\r\n[3] three\r\nFREQ=1403000\r\n[5] five\r\nFREQ=1405000\r\n");
    s.Start("LOAD=ODD.MNU\r\n");
    for (const platform::Key& key : c.keys) s.Press(key);
    if (c.runMs > 0) s.RunFor(c.runMs);
    std::vector<uint32_t> freqs = s.FrequenciesSent();
    if (freqs.size() > c.freqs.size()) freqs.resize(c.freqs.size());
    EXPECT_EQ(freqs, c.freqs);
  }
}

// 21 entries are counted; an entry [22] is never reached.
TEST_F(Scanning, MenuScanStartsAgainAfterEntryTwentyOne) {
  std::string menu;
  for (int i = 1; i <= 22; ++i)
    menu += "[" + std::to_string(i) + "] e\r\nFREQ=14" + std::to_string(10 + i) + "000\r\n";
  s.dir.Write("MANY.MNU", menu);
  s.Start("LOAD=MANY.MNU\r\n");
  s.session.Press(keys::kEnter);
  s.Answer(".01");
  s.session.Run();
  s.RunFor(22 * 700);
  const std::vector<uint32_t> freqs = s.FrequenciesSent();
  ASSERT_GE(freqs.size(), 22u);
  EXPECT_EQ(freqs[20], 1431000u);
  EXPECT_EQ(freqs[21], 1411000u);
}

// A menu none of whose entries sends anything would scan for ever without
// waiting: after one round the scan ends.
TEST(MenuScan, EntriesThatSendNothingTakeNoTimeAndTheScanSaysWhyItEnded) {
  const struct {
    std::string_view what, menu;
  } cases[] = {
      {"general statements", "[1] a\r\nZSTAMP=YES\r\n[2] b\r\nBELL=YES\r\n"},
      {"comments", "[1] a\r\n* a note\r\n[2] b\r\n* another\r\n\r\n* and more\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanSession s;
    s.dir.Write("QUIET.MNU", c.menu);
    s.Start("LOAD=QUIET.MNU\r\n");
    s.session.Press(keys::kEnter);
    s.Answer("");
    const int64_t before = s.session.machine().NowMs();
    const int bells = s.session.bells();
    s.session.Run();
    EXPECT_FALSE(s.k().activity.scanActive);
    EXPECT_EQ(s.Message(), "Scan Terminated - no menu entry sends a command");
    EXPECT_EQ(s.session.bells(), bells);
    EXPECT_LT(s.session.machine().NowMs() - before, 1000);
  }
}

// An entry of comments only sends nothing between two that do: no frame,
// no hang time.
TEST_F(Scanning, MenuScanPassesOverAnEntryOfComments) {
  s.dir.Write("NOTES.MNU", "[1] one\r\nFREQ=1401000\r\n[2] a note\r\n* just this\r\n[3] three\r\nFREQ=1403000\r\n");
  s.Start("LOAD=NOTES.MNU\r\n");
  s.session.Press(keys::kEnter);
  s.Answer("");
  s.session.Run();
  s.RunFor(2000);
  const std::vector<TimedCommand> entries = s.Commands("CmdSetIfWidth");
  ASSERT_GE(entries.size(), 2u);
  EXPECT_NEAR(entries[1].quietMs, kWaitOf1s, kSlack) << "from entry 1 straight to entry 3";
  const std::vector<uint32_t> freqs = s.FrequenciesSent();
  EXPECT_EQ(std::vector<uint32_t>(freqs.begin(), freqs.begin() + 2), (std::vector<uint32_t>{1401000, 1403000}));
}

// --- the options and the signal line ----------------------------------------------------------

TEST_F(Scanning, ScanOptionsWrapAroundAndEnterStartsTheChosenScan) {
  s.Start();
  s.Press(kF9);
  EXPECT_NE(s.session.Row(6).find("Scan Options"), std::string::npos);
  EXPECT_EQ(s.session.Text(21, 7, 22), " Scan FT-980 Memories ");
  const uint8_t chosen = s.session.Attr(21, 7);
  EXPECT_NE(chosen, s.session.Attr(21, 8));
  s.Press(keys::kUp);  // above the first is the last
  EXPECT_EQ(s.session.Attr(21, 10), chosen);
  s.Press(keys::kEnter);
  EXPECT_EQ(s.Message(), "ERROR - Menu File not loaded - use ShftF1 (or CtrlX)") << "the menu scan";
  EXPECT_FALSE(s.ScreenShows("Scan Options"));

  s.Press(kF9);
  for (platform::Key key : {keys::kDown, keys::kDown, keys::Extended(scan::kEnd), keys::kDown})
    s.session.Press(key);  // below the last is the first
  s.Press(keys::kEnter);
  EXPECT_TRUE(s.ScreenShows("FT-980 I N T E R N A L  M E M O R Y  S C A N"));
  s.Press(keys::kEsc);
  s.Press(kF9);
  s.Press(kF9);
  EXPECT_FALSE(s.ScreenShows("Scan Options")) << "F9 closes it";
}

TEST_F(Scanning, AltF5SwitchesTheSignalLineSensing) {
  s.Start();
  s.Press(kAltF5);
  EXPECT_EQ(s.Message(), "Scanning on CTS enabled....");
  EXPECT_TRUE(s.k().link.agcMonitored);
  EXPECT_EQ(s.session.Text(70, 24, 3), "AGC");
  s.Press(kAltF5);
  EXPECT_EQ(s.Message(), "Scanning on CTS disabled...");
  EXPECT_FALSE(s.k().link.agcMonitored);
  EXPECT_EQ(s.session.Text(70, 24, 3), "   ");
}

}  // namespace
}  // namespace keldra
