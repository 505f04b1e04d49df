// Every way keldra moves the operating frequency by computation: setting a
// frequency and checking the radio took it, stepping by a signed amount,
// keying a frequency in digit by digit, moving by an operator-chosen number
// of kHz, and the checks after a change (the 10 kHz floor, the tab limits,
// the 150 kHz warning). The radio's own fixed steps are single commands the
// dispatcher sends and follows with AfterFrequencyChange.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keldra/link/frequency_text.h"
#include "platform/machine.h"

namespace keldra {

class BandScaleDisplay;
class ClockDisplay;
class Exchange;
class FrequencyDisplay;
class KeyInput;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class Setups;
class Sound;
class Tabs;
class TextWindow;
class TopLine;
struct Activity;

enum class MoveKind { Up, Down, ScanEvery };

class FrequencyOps {
 public:
  // Below these the program refuses (10 kHz) or warns (150 kHz).
  static constexpr Bcd4Freq kFloor = {0x00, 0x00, 0x10, 0x00};
  static constexpr Bcd4Freq kWarningLevel = {0x00, 0x01, 0x50, 0x00};

  FrequencyOps(platform::Machine& machine, Activity& activity, RadioStatus& radio, Palette& palette,
               Sound& sound, TextWindow& window, TopLine& topLine, Popups& popups, ClockDisplay& clock,
               KeyInput& keys, BandScaleDisplay& bandScale, FrequencyDisplay& frequencyDisplay,
               Messages& messages, Exchange& exchange, Tabs& tabs, Setups& setups);
  void Reset();

  // The 8 digits of the Bcd4Freq at a status position.
  std::string BcdToText(int position) const;
  // A 7- or 8-digit text as a Bcd4Freq.
  Bcd4Freq TextToBcd(std::string_view text) const;
  void RememberFrequency();
  void SetFrequency(const Bcd4Freq& bcd);
  // Sets and compares: MessageCode 0 when the radio kept another frequency.
  void SetFrequencyChecked(Bcd4Freq bcd);
  void SetFrequencyFromPosition(int position);
  void SetFrequencyFromSetup(int position);
  // delta in 10 Hz units; a result below zero is refused (MessageCode 44)
  // and the radio goes back to previousFreq. The frequency the checks after
  // a step look at: the one stepped to, or what the radio reports after
  // sending it.
  Bcd4Freq StepFrequency(int32_t delta, bool send);
  // The frequency the radio then reports; none when nothing was keyed in
  // (on a memory channel).
  std::optional<Bcd4Freq> KeyInFrequency();
  // None when the operator left the amount prompt without a step.
  std::optional<Bcd4Freq> MoveOrScanStep(MoveKind kind);
  // The checks after a frequency was asked for: the 10 kHz floor, the tab
  // limits, the 150 kHz warning.
  void CheckFrequencyLimits(const Bcd4Freq& asked);
  // After the radio's own steps: the tab check and the band-scale pointer.
  void AfterFrequencyChange();
  // The numeric entry field: 0 for a leaving key or an unreadable text
  // (abandoned() tells which).
  double NumberField(int max, bool decimals, bool keepKey, int column, int row);
  bool abandoned() const { return abandoned_; }

  Bcd4Freq previousFreq{};
  double moveStepKhz = 10.0;
  uint16_t scanStep = 0;

 private:
  // With the radio's tabs on: MessageCode 41 outside the tab limits, 62 on
  // one of them; false when the radio went back to previousFreq.
  bool CheckTabs();
  platform::Machine& machine_;
  Activity& activity_;
  RadioStatus& radio_;
  Palette& palette_;
  Sound& sound_;
  TextWindow& window_;
  TopLine& topLine_;
  Popups& popups_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  BandScaleDisplay& bandScale_;
  FrequencyDisplay& frequencyDisplay_;
  Messages& messages_;
  Exchange& exchange_;
  Tabs& tabs_;
  Setups& setups_;
  bool abandoned_ = false;
};

}  // namespace keldra
