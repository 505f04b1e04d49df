// What the four scans share: the hang time asked for each step, the wait
// after a step in quarter-second slices that watch the keyboard and the AGC
// interface's signal line (CTS), the scan's status on the screen, the hold
// with the alert tune when a signal comes up, and the common loop with its
// pause, in which the operator steps back and forth by hand.
//
//   scanning --signal--> hold (5 s, the alert tune) --by itself--> scanning
//       |                  | a key
//       +----a key-------> paused: Backspace / Ctrl-Backspace step by hand,
//                                 any other key scans on
//   Escape or Alt-X, scanning or paused: the scan ends.
//
// The scan never keys the transmitter; it only tunes and listens.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace keldra {

class AgcIndicator;
class BandScaleDisplay;
class ClockDisplay;
class FrequencyDisplay;
class IfDisplay;
class KeyInput;
class Link;
class Menus;
class Messages;
class NumberField;
class Palette;
class RadioStatus;
class Sound;
class Tabs;
class TextWindow;
struct Activity;

// A scan's own part of the common loop: one step of scanning, its wait
// included, and one step by hand in the pause (Backspace back,
// Ctrl-Backspace forward), true when it left a report of its own on the
// message line (the pause's hint then waits for the next key).
class ScanSteps {
 public:
  virtual void Step() = 0;
  virtual bool StepByHand(bool forward) = 0;

 protected:
  ~ScanSteps() = default;
};

class ScanEngine {
 public:
  // The wait is made of slices so that keys and the signal line are seen
  // within a quarter of a second.
  static constexpr int kSliceMs = 250;
  static constexpr int kMaxHangSeconds = 300;
  // The hang time the memory scan shows, and a wait at most this long
  // shows " S C A N  O N  " instead of the digits.
  static constexpr int kMemoryHangMs = 1000;
  static constexpr int kLiveDisplayMs = 500;

  ScanEngine(platform::Machine& machine, Activity& activity, RadioStatus& radio, Palette& palette,
             Sound& sound, TextWindow& window, ClockDisplay& clock, KeyInput& keys, NumberField& numberField,
             BandScaleDisplay& bandScale, FrequencyDisplay& frequencyDisplay, IfDisplay& ifDisplay,
             AgcIndicator& agcIndicator, Messages& messages, Link& link, Tabs& tabs, Menus& menus);

  // A scan from its key to its end: scanActive is set before its first
  // exchange (keys typed meanwhile stay for the scan, and menu lines leave
  // their general statements alone), and however the scan ends its flags
  // are clear again and the digits are back.
  class Run {
   public:
    explicit Run(ScanEngine& engine) : engine_(engine) { engine_.Begin(); }
    ~Run() { engine_.End(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

   private:
    ScanEngine& engine_;
  };

  // The hang time at the cursor of the window in use: NORM (with the
  // signal line watched) or 1.00 s kept by Enter or an extended key, up to
  // 300 s with two decimals; 0 or a negative time keeps the default. False
  // when the operator left with Escape.
  bool AskHangTime();
  // Escape at a prompt: "Operator ABORTED", Num Lock off.
  void Abandon();
  // The radio's tabs off for a scan that does not work between them; true
  // when they were on, so that an abandoned scan can put them back.
  bool SwitchTabsOff();
  void SwitchTabsBackOn(bool wereOn);

  // ms in slices: ms / 250 of them (at least one) and one more. Ends early
  // when a key is waiting (keyDuringWait) or, with watchCts, when the
  // signal line is high (signalDetected).
  void WaitStep(int ms, bool watchCts);
  // What follows a step of the band, slot and menu scans: the band scale,
  // the clock, the digits of a slow scan, the IF display, then the wait
  // unless a signal is already there.
  void ShowStepAndWait();
  // True, and signalDetected set, when the signal line is watched and high.
  bool SignalHeard();
  // "S C A N N I N G" or the signal on the message line; a fast scan (or a
  // forced status) shows " S C A N  O N  " in the digits' place and the
  // signal with its frequency, and the IF display its signal bar.
  void ShowScanStatus(bool forced);
  void HoldOnSignal();
  // The common loop until Escape or Alt-X, or StopScan.
  void RunScanLoop(ScanSteps& steps);
  // The scan ends after the step running now.
  void StopScan() { stopRequested_ = true; }

  // The scan state.
  bool keyDuringWait = false;
  int32_t hangMs = 1000;
  int32_t holdMs = 5000;
  double hangSeconds = 1.0;
  bool memoryScan = false;
  bool markerScan = false;

 private:
  enum class ScanKey { End, Back, Forward, Extended, Other };
  ScanKey ReadScanKey();
  void Begin();
  void End();
  // A quarter second, the clock running; a key ends it early.
  void WaitSlice();
  // The pause until a key other than a hand step: true to scan on.
  bool Pause(ScanSteps& steps);
  void WaitForPauseKey();
  bool FastScan() const { return (memoryScan ? kMemoryHangMs : hangMs) <= kLiveDisplayMs; }

  platform::Machine& machine_;
  Activity& activity_;
  RadioStatus& radio_;
  Palette& palette_;
  Sound& sound_;
  TextWindow& window_;
  ClockDisplay& clock_;
  KeyInput& keys_;
  NumberField& numberField_;
  BandScaleDisplay& bandScale_;
  FrequencyDisplay& frequencyDisplay_;
  IfDisplay& ifDisplay_;
  AgcIndicator& agcIndicator_;
  Messages& messages_;
  Link& link_;
  Tabs& tabs_;
  Menus& menus_;
  bool stopRequested_ = false;
};

}  // namespace keldra
