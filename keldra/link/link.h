// The serial link to the FT-980: finding the ports, opening the one chosen
// for the radio, and driving its interface lines.
//
// RTS keys the radio's transmitter; DTR is a spare line; CTS carries the
// AGC interface's "signal" line.
#pragma once

#include <array>
#include <cstdint>

#include "keldra/link/key_line_view.h"
#include "platform/machine.h"

namespace keldra {

class Async;
class CatTrace;
class RadioStatus;

class Link {
 public:
  Link(platform::Machine& machine, RadioStatus& radio, Async& async, KeyLineView& keyLineView,
       CatTrace& catTrace);

  void ResetLinkState();
  void DetectPorts();
  void OpenLink();
  // Port n (1-4) for the radio, opened.
  void SelectPort(int port);
  // The port for the start-up, after the configuration: opened unless it
  // is already, with a second try; a port that is not there first has it
  // and the port sharing its interrupt line closed.
  void OpenForStartUp();

  // --- the key lines
  void ToggleKeyLine(KeyLine line);
  // RTS and DTR low at once (the ways out and the failures); the
  // indicators are drawn again with the screen.
  void DropKeyLines();
  // The machine drops RTS and DTR itself while the program cannot watch
  // the transmitter (stopped, or running a shell): the indicators and the
  // transmit state follow what the port now has. True when something did.
  bool FollowDroppedLines();
  // The watchdog of the timed TUNE (WATCHDOG=); false, and nothing
  // changed, outside 5-300 seconds.
  bool SetWatchdogSeconds(int seconds);

  // The AGC interface's signal line (CTS), remembered in signalDetected.
  bool ReadSignalLine();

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
  platform::Machine& machine_;
  RadioStatus& radio_;
  Async& async_;
  KeyLineView& keyLineView_;
  CatTrace& catTrace_;
};

}  // namespace keldra
