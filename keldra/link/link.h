// Bringing the link up and down and driving the interface lines: port
// probing and choice, opening the port for the FT-980, capture and release
// of CAT control, RTS (TUNE) and DTR, the watchdog TUNE, the transmit
// frequency monitors and the AGC calibration screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace keldra {

class Keldra;

enum class KeyLine { Rts, Dtr };

class Link {
 public:
  explicit Link(Keldra& keldra);

  void ResetLinkState();
  void DetectPorts();
  void ListPorts();
  void ChoosePort();
  void ApplyCommStatement(std::string_view text);
  void OpenLink();
  // The start-up sequence after the configuration: probe, open, capture.
  void BringUpLink();
  void CaptureControl();
  void TestPreviousControl();
  void ReleaseControl();
  void ToggleKeyLine(KeyLine line);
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
  bool rtsHigh = false;
  bool dtrHigh = false;
  int watchdogSeconds = 21;

 private:
  void TxFollowUp();
  Keldra& k_;
};

}  // namespace keldra
