#include "keldra/scan/scan_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "keldra/link/activity.h"
#include "keldra/link/frequency_text.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/agc_indicator.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/if_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/number_field.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/menus.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;

// Longer than a BIOS tick: a wait for the operator wakes at the next tick,
// so the rest of a slice shorter than this is a plain delay.
constexpr int kTickMs = 55;
// The hang prompt's cursor stands on the point of the seconds field.
constexpr int kHangCursorBack = 9;
constexpr int kHangIntegerDigits = 3;
constexpr char kLightRed = 'R';

}  // namespace

ScanEngine::ScanEngine(platform::Machine& machine, Activity& activity, RadioStatus& radio, Palette& palette,
                       Sound& sound, TextWindow& window, ClockDisplay& clock, KeyInput& keys,
                       NumberField& numberField, BandScaleDisplay& bandScale,
                       FrequencyDisplay& frequencyDisplay, IfDisplay& ifDisplay, AgcIndicator& agcIndicator,
                       Messages& messages, Link& link, Tabs& tabs, Menus& menus)
    : machine_(machine),
      activity_(activity),
      radio_(radio),
      palette_(palette),
      sound_(sound),
      window_(window),
      clock_(clock),
      keys_(keys),
      numberField_(numberField),
      bandScale_(bandScale),
      frequencyDisplay_(frequencyDisplay),
      ifDisplay_(ifDisplay),
      agcIndicator_(agcIndicator),
      messages_(messages),
      link_(link),
      tabs_(tabs),
      menus_(menus) {}

void ScanEngine::Begin() {
  activity_.scanActive = true;
  stopRequested_ = false;
}

void ScanEngine::End() {
  activity_.scanActive = false;
  link_.signalDetected = false;
  memoryScan = false;
  markerScan = false;
  keyDuringWait = false;
  stopRequested_ = false;
  if (!frequencyDisplay_.scanning) return;
  frequencyDisplay_.scanning = false;
  // The digits in their colour, and the AGC indicator without its
  // blinking; a program on its way out leaves the screen as it is.
  if (std::uncaught_exceptions() > 0) return;
  frequencyDisplay_.ShowDigitsAgain();
  agcIndicator_.DrawAgcIndicator();
}

bool ScanEngine::AskHangTime() {
  if (menus_.keyNum) keys_.NumLockOn();
  const bool norm = link_.agcMonitored;
  const int32_t defaultMs = norm && !memoryScan ? 100 : kMemoryHangMs;
  window_.Write(norm ? "Scan Hang Time(sec):   NORM  <CR>" : "Scan Hang Time(sec):   1.00  <CR>");
  window_.GotoXY(window_.WhereX() - kHangCursorBack, window_.WhereY());
  const double seconds = numberField_.Read(kMaxHangSeconds, true, false,
                                           window_.AbsoluteX() - kHangIntegerDigits, window_.AbsoluteY());
  if (numberField_.escaped()) return false;
  window_.GotoXY(1, window_.WhereY());
  window_.ClearToEndOfLine();
  // A time typed with a minus sign (the field takes one) is no time: the
  // default, as for 0.
  hangMs = seconds > 0 ? static_cast<int32_t>(std::lround(seconds * 1000)) : defaultMs;
  hangSeconds = std::max(seconds, 0.0);
  return true;
}

void ScanEngine::Abandon() {
  messages_.ShowMessage(MessageCode::OperatorAborted);
  keys_.NumLockOff();
}

bool ScanEngine::SwitchTabsOff() {
  if (!radio_.tabsOn) return false;
  tabs_.SetTabs(false);
  return true;
}

void ScanEngine::SwitchTabsBackOn(bool wereOn) {
  if (wereOn) tabs_.SetTabs(true);
}

void ScanEngine::WaitSlice() {
  const int64_t until = machine_.NowMs() + kSliceMs;
  for (;;) {
    clock_.ClockTick();
    if (machine_.KeyReady()) return;
    const int64_t left = until - machine_.NowMs();
    if (left <= 0) return;
    if (left > kTickMs) {
      // The keys wake the wait; CTS is looked at when the slice ends.
      machine_.IdleUntilMs(until);
    } else {
      machine_.Delay(static_cast<int>(left));
    }
  }
}

void ScanEngine::WaitStep(int ms, bool watchCts) {
  const int slices = std::max(1, ms / kSliceMs) + 1;
  for (int i = 0; i < slices; ++i) {
    WaitSlice();
    clock_.ClockTick();
    if (watchCts && link_.agcMonitored) {
      if (link_.ReadSignalLine()) return;
      if (frequencyDisplay_.layout().bigDigits() && !markerScan)
        messages_.ShowMessage(MessageCode::ClearLine);
    }
    if (machine_.KeyReady()) {
      keyDuringWait = true;
      return;
    }
  }
}

bool ScanEngine::SignalHeard() {
  return link_.agcMonitored && link_.ReadSignalLine();
}

void ScanEngine::ShowStepAndWait() {
  bandScale_.MovePointer();
  clock_.ClockTick();
  if (!FastScan()) frequencyDisplay_.UpdateFrequencyAndVfoMode();
  ifDisplay_.RedrawWhenChanged();
  if (!link_.signalDetected) WaitStep(hangMs, true);
}

void ScanEngine::ShowScanStatus(bool forced) {
  const bool fast = FastScan() || forced;
  if (fast) frequencyDisplay_.ShowScanOn();
  SavedWindowState saved(window_);
  window_.ClearMessageLine();
  if (!link_.signalDetected) {
    window_.SetHighlight(true);
    window_.Write("S C A N N I N G");
    return;
  }
  if (palette_.IsColour()) {
    window_.SetTextLetter(kLightRed);
  } else {
    window_.SetHighlight(true);
  }
  if (!fast) {
    window_.Write("SIGNAL!");
    return;
  }
  // The digits are not shown: the frequency stands beside the signal.
  window_.Write("SIGNAL:  ");
  window_.SetHighlight(true);
  window_.Write(FreqDisplayText(radio_.operatingFreq()));
  ifDisplay_.ShowSignalBar();
}

void ScanEngine::HoldOnSignal() {
  if (!link_.agcMonitored) return;
  ShowScanStatus(false);
  sound_.Alarm();
  if (!memoryScan) bandScale_.MovePointer();
  keyDuringWait = false;
  WaitStep(holdMs, false);
  // The signal bar goes with the hold (the memory scan has the top of the
  // screen to itself).
  if (!memoryScan) ifDisplay_.RedrawIfPicture();
}

ScanEngine::ScanKey ScanEngine::ReadScanKey() {
  keys_.ReadCommandKey();
  // Alt-X reads as 45, the code of "-": the flag tells them apart.
  if (keys_.altXSeen) return ScanKey::End;
  if (keys_.lastKeyExtended) return ScanKey::Extended;
  switch (keys_.lastKey) {
    case ch::kEsc: return ScanKey::End;
    case ch::kBackspace: return ScanKey::Back;
    case ch::kCtrlBackspace: return ScanKey::Forward;
    default: return ScanKey::Other;
  }
}

void ScanEngine::RunScanLoop(ScanSteps& steps) {
  frequencyDisplay_.scanning = true;
  agcIndicator_.DrawAgcIndicator();
  for (;;) {
    activity_.scanActive = true;
    link_.signalDetected = false;
    keyDuringWait = false;
    ShowScanStatus(memoryScan);
    while (!machine_.KeyReady() && !keyDuringWait && !link_.signalDetected && !stopRequested_) steps.Step();
    if (stopRequested_) return;

    // A signal holds the scan, unless a key came first (the memory scan
    // holds in any case); a key during the hold pauses it, an extended key
    // scans on at once.
    const bool keyFirst = keyDuringWait || machine_.KeyReady();
    if (link_.signalDetected && (memoryScan || !keyFirst)) {
      HoldOnSignal();
      if (!keyDuringWait) continue;
      const ScanKey key = ReadScanKey();
      if (key == ScanKey::End) return;
      if (key == ScanKey::Extended) continue;
    } else if (ReadScanKey() == ScanKey::End) {
      return;
    }
    if (!Pause(steps)) return;
  }
}

bool ScanEngine::Pause(ScanSteps& steps) {
  bool reported = false;
  for (;;) {
    if (!memoryScan) {
      frequencyDisplay_.ShowDigitsAgain();
      bandScale_.MovePointer();
      ifDisplay_.RedrawWhenChanged();
    }
    // What a hand step had to say stays until the next key.
    if (!reported) messages_.ShowMessage(MessageCode::ScanPaused);
    WaitForPauseKey();
    messages_.ShowMessage(MessageCode::ClearLine);
    switch (ReadScanKey()) {
      case ScanKey::End: return false;
      case ScanKey::Back: reported = steps.StepByHand(false); break;
      case ScanKey::Forward: reported = steps.StepByHand(true); break;
      case ScanKey::Extended:
      case ScanKey::Other: return true;
    }
  }
}

// The clock runs, and each signal that comes up rings the bell and, outside
// the memory scan, shows on the band scale's pointer.
void ScanEngine::WaitForPauseKey() {
  bool signal = SignalHeard();
  while (!machine_.KeyReady()) {
    clock_.ClockTick();
    const bool now = SignalHeard();
    if (now != signal) {
      if (now) sound_.Beep();
      if (!memoryScan) bandScale_.MovePointer();
      signal = now;
    }
    // The scan's rhythm: CTS again after a slice, or at a key.
    machine_.IdleUntilMs(machine_.clock().NowMs() + kSliceMs);
  }
}

}  // namespace keldra
