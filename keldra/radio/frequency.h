// Every way keldra moves the operating frequency by computation: setting a
// frequency and checking the radio took it, stepping by a signed amount,
// moving by the operator's number of kHz, and the checks after a change
// (the 10 kHz floor, the tab limits, the 150 kHz warning). The radio's own
// fixed steps are single commands the dispatcher sends and follows with
// AfterFrequencyChange.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ft980/bcd.h"
#include "ft980/cat.h"
#include "keldra/link/frequency_text.h"

namespace keldra {

class Exchange;
class Notices;
class RadioStatus;
class RadioView;
class Setups;
class Tabs;
struct Activity;

enum class MoveKind { Up, Down, ScanEvery };

class Frequency {
 public:
  // Below these the program refuses (10 kHz) or warns (150 kHz).
  static constexpr Bcd4Freq kFloor = {0x00, 0x00, 0x10, 0x00};
  static constexpr Bcd4Freq kWarningLevel = ft980::BcdFromUnits(ft980::kLowestReceive10Hz);
  // The most a Bcd4Freq holds, in 10 Hz units.
  static constexpr int64_t kMaxUnits = 99'999'999;

  Frequency(Activity& activity, RadioStatus& radio, Notices& notices, RadioView& view, Exchange& exchange,
            Tabs& tabs, Setups& setups);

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
  // and the radio goes back to previousFreq; one beyond 8 digits is
  // refused (MessageCode 0) with nothing sent. The frequency the checks
  // after a step look at: the one stepped to, or what the radio reports
  // after sending it.
  Bcd4Freq StepFrequency(int64_t delta, bool send);
  // The Move and Scan every step once its amount is settled: moveStepKhz
  // up (down for Down), scanStep set to it in 10 Hz units.
  Bcd4Freq StepByMoveAmount(MoveKind kind);
  // The checks after a frequency was asked for: the 10 kHz floor, the tab
  // limits, the 150 kHz warning.
  void CheckFrequencyLimits(const Bcd4Freq& asked);
  // After the radio's own steps: the tab check and the band-scale pointer.
  void AfterFrequencyChange();

  Bcd4Freq previousFreq{};
  double moveStepKhz = 10.0;
  uint16_t scanStep = 0;

 private:
  // With the radio's tabs on: MessageCode 41 outside the tab limits, 62 on
  // one of them; false when the radio went back to previousFreq.
  bool CheckTabs();
  Activity& activity_;
  RadioStatus& radio_;
  Notices& notices_;
  RadioView& view_;
  Exchange& exchange_;
  Tabs& tabs_;
  Setups& setups_;
};

}  // namespace keldra
