// Bringing the link up and down and driving the interface lines: port
// probing and choice, opening the port for the FT-980, capture and release
// of CAT control, RTS (TUNE) and DTR, the watchdog TUNE, the transmit
// frequency monitors and the AGC calibration screen.
//
// RTS keys the radio's transmitter; DTR is a spare line; CTS carries the
// AGC interface's "signal" line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace keldra {

class CommandPrompt;

class Async;
class ClockDisplay;
class Cursor;
class Exchange;
class FrequencyDisplay;
class FrequencyOps;
class KeyInput;
class MainLoop;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class Setups;
class Sound;
class TextWindow;
struct Activity;

enum class KeyLine { Rts, Dtr };

// The two wiring sketches of the calibration screen, one string per row of
// its inner window from row 3 on, and where the CTS pin markers stand.
struct WiringSketchRow {
  int row;
  std::string_view text;
};
inline constexpr int kCts25PinColumn = 11, kCts25PinRow = 6;
inline constexpr int kCts9PinColumn = 8, kCts9PinRow = 13;

class Link {
 public:
  Link(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
       Palette& palette, Sound& sound, TextWindow& window, Cursor& cursor, Popups& popups,
       ClockDisplay& clock, KeyInput& keys, FrequencyDisplay& frequencyDisplay, Messages& messages,
       MainLoop& mainLoop, Async& async, Exchange& exchange, FrequencyOps& frequency, Setups& setups,
       CommandPrompt& commandPrompt);

  void ResetLinkState();
  // The watchdog of the timed TUNE (WATCHDOG=); false, and nothing
  // changed, outside 5-300 seconds.
  bool SetWatchdogSeconds(int seconds);
  void DetectPorts();
  void ListPorts();
  void ChoosePort();
  void ApplyCommStatement(std::string_view text);
  void OpenLink();
  // The start-up sequence after the configuration: probe, open, capture.
  void BringUpLink();
  void CaptureControl();
  void TestPreviousControl();
  [[noreturn]] void ReleaseControl();
  void ToggleKeyLine(KeyLine line);
  // The marks of the lines that are high at the top of the line window
  // (row 20), for a frequency area drawn anew.
  void DrawKeyLineIndicators();
  // RTS and DTR low at once (the ways out and the failures); the
  // indicators are drawn again with the screen.
  void DropKeyLines();
  // The machine drops RTS and DTR itself while the program cannot watch
  // the transmitter (stopped, or running a shell): the indicators and the
  // transmit state follow what the port now has. True when something did.
  bool FollowDroppedLines();
  void TuneToggle();
  void WatchdogTune();
  void MonitorTxWhileKeyDown();
  void ShowTxFrequency();
  void CalibrateAgc();
  bool ReadSignalLine();
  void DrawLinkIndicator();

  int commPort = 0;
  std::array<bool, 5> portPresent{};  // 1-4
  bool portsExternal = false;
  bool portOpen = false;
  bool linkFailed = false;
  // The radio was found under external control at start-up.
  bool foundInExtControl = false;
  // The program watches the AGC interface's signal line (CTS), and what the
  // calibration screen last saw on it.
  bool agcMonitored = false;
  bool signalDetected = false;
  bool rtsHigh = false;
  bool dtrHigh = false;
  int watchdogSeconds = 21;

 private:
  uint32_t lineDropsSeen_ = 0;
  // After RTS changed: the RIT transmit readout, a status read in split, or
  // the operating frequency sent again and checked.
  void TxFollowUp();
  void DrawWiringSketches();
  void ShowSignalState(bool high, int innerLeft, int innerTop);
  platform::Machine& machine_;
  RedrawSet& redraw_;
  Activity& activity_;
  RadioStatus& radio_;
  Palette& palette_;
  Sound& sound_;
  TextWindow& window_;
  Cursor& cursor_;
  Popups& popups_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  FrequencyDisplay& frequencyDisplay_;
  Messages& messages_;
  MainLoop& mainLoop_;
  Async& async_;
  Exchange& exchange_;
  FrequencyOps& frequency_;
  CommandPrompt& commandPrompt_;
  Setups& setups_;
};

}  // namespace keldra
