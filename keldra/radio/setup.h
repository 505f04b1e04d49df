// Setup snapshot and restore: the radio's operating picture as the first
// 52 status positions hold it, read and remembered, and put back with the
// fewest commands (only what differs, in a fixed order, a clarifier offset
// rebuilt by steps). The same serves the two operator setups, the
// time-signal keys, copying a memory into the VFO and the VFO alignment.
#pragma once

#include <string>
#include <string_view>

#include "keldra/link/radio_status.h"
#include "platform/machine.h"

namespace keldra {

class Clarifier;
class Exchange;
class Frequency;
class Modes;
class Notices;
class RadioStatus;
class Tabs;

class Setups {
 public:
  Setups(platform::Machine& machine, RadioStatus& radio, Notices& notices, Exchange& exchange,
         Frequency& frequency, Tabs& tabs, Modes& modes, Clarifier& clarifier);

  // Reads the whole status and keeps positions 1-52 in savedSetup.
  void ReadAndRemember();
  // Puts savedSetup back onto the radio.
  void RestoreSetup();
  void SaveSetupA();
  void ToggleSetups();
  // The setup remembered, then the GEN VFO on 10 MHz, or the alternate
  // time frequency, in AM wide; RestoreSetup goes back.
  void TuneTimeSignal(bool alternate);
  void CopyMemoryToVfo();
  void AlignVfos();
  // TIMEFREQ=: a FreqText (7 digits); false, and nothing changed, for any
  // other text.
  bool SetTimeFreq(std::string_view freqText);

  // The setup restored by RestoreSetup, and the two operator sets.
  SavedSetup savedSetup{};
  SavedSetup setupA{};
  SavedSetup setupB{};
  Bcd4Freq timeFreqBcd{0x00, 0x50, 0x00, 0x00};  // 5 MHz
  std::string timeFreqText = "05000000";         // in Hz

 private:
  platform::Machine& machine_;
  RadioStatus& radio_;
  Notices& notices_;
  Exchange& exchange_;
  Frequency& frequency_;
  Tabs& tabs_;
  Modes& modes_;
  Clarifier& clarifier_;
};

}  // namespace keldra
