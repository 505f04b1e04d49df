// One pass of the main loop: discard type-ahead, redraw what is stale, wait
// for a key while the clock and the transmit monitors run, then hand the key
// to the dispatchers.
#include "keldra/main_loop/command_prompt.h"
#include "keldra/main_loop/dispatch.h"
#include "keldra/keldra.h"

namespace keldra {

namespace {
bool StartsTypedCommand(uint8_t ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.';
}
}  // namespace

void MainLoop::RunMainPass() {
  RadioStatus& r = k_.radio;

  // A fresh pass.
  k_.keys.altXSeen = false;
  k_.keys.FlushKeyboard();
  k_.window.HighIntensity();
  pendingScanCode = 0;

  // Redraw what changed: the radio's values always, the rest on request.
  if (k_.exchange.inControl) k_.frequencyDisplay.UpdateFrequencyAndVfoMode();
  if (k_.exchange.inControl && k_.redraw.Take(Redraw::FrequencyArea)) FullRedraw();
  if (k_.redraw.Take(Redraw::Clock)) k_.clock.DrawClockBox();
  k_.activeDisplays.RefreshActiveArea(false);
  if (k_.redraw.Pending(Redraw::FilterModel)) k_.filterModelDisplay.DrawFilterModel();
  if (k_.activeFilesPanel.files.panelStale) k_.activeFilesPanel.DrawActiveFilesPanel();
  k_.link.FollowDroppedLines();
  // The band scale keeps up with whatever moved the radio.
  if (k_.exchange.inControl) k_.bandScale.RedrawWhenChanged();
  ShowCommandPrompt(k_);
  k_.keys.NumLockOff();
  k_.tabs.AutoTabStep();

  // The idle wait.
  while (!k_.machine.KeyReady()) {
    k_.clock.ClockTick();
    if (k_.link.FollowDroppedLines()) ShowCommandPrompt(k_);
    if (k_.keys.RightShiftDown()) k_.link.MonitorTxWhileKeyDown();
    if (k_.activity.continuousTxMonitor) {
      k_.cursor.HideCursor();
      k_.link.ShowTxFrequency();
      ShowCommandPrompt(k_);
      k_.cursor.RestoreCursor();
    }
    // Another look after the radio was read, so the wait is for the key.
    if (k_.machine.KeyReady()) break;
    k_.machine.Idle();
  }

  // What scrolled the working area was read: the area comes back for the
  // key.
  if (k_.redraw.Pending(Redraw::WorkArea)) RedrawWorkArea();

  // Read the key, or hand a typed command to the interpreter.
  k_.cursor.HideCursor();
  k_.window.ClearMessageLine();
  k_.frequency.RememberFrequency();
  uint8_t waiting = k_.keys.KeyWaiting();
  if (k_.keys.keyKind == KeyKind::Ordinary && StartsTypedCommand(waiting)) {
    keyCode = ReadTypedCommand(k_);
  } else {
    platform::Key key = k_.machine.ReadKey();
    keyCode = key.ch == 0 ? 0 : UpperCaseKey(key.ch);
    if (key.ch == 0) pendingScanCode = key.scan;
  }

  // Dispatch.
  if (keyCode == 0) DispatchExtendedKey(k_);
  if (keyCode == 255) {
    k_.topLine.ClearTopLine();
    return;
  }
  k_.topLine.RedrawKeptMessage();
  if (!k_.exchange.inControl) return;
  DispatchKey(k_);
}

void MainLoop::FullRedraw() {
  FrequencyDisplay& display = k_.frequencyDisplay;
  display.RedrawFrequencyArea();
  if (k_.exchange.inControl) display.UpdateFrequencyAndVfoMode();
  k_.messages.ShowControlIndicator();
  k_.link.DrawKeyLineIndicators();
}

void MainLoop::RedrawWorkArea() {
  k_.redraw.Done(Redraw::WorkArea);
  if (k_.topLine.keptMessageSet) {
    k_.topLine.RedrawKeptMessage();
  } else {
    k_.topLine.ClearTopLine();
  }
  // Rows 1-13: the active display, or the filter model and the files panel
  // if it was there.
  if (k_.activeDisplays.activeDisplayShown) {
    k_.activeDisplays.areaChanged = true;
    k_.activeDisplays.RefreshActiveArea(false);
  } else {
    {
      SavedWindowState saved(k_.window);
      k_.window.Window(1, 1, 80, 13);
      k_.window.textAttr = 0x07;
      k_.window.ClearWindow();
    }
    k_.filterModelDisplay.DrawFilterModel();
    if (k_.activeFilesPanel.drawn()) k_.activeFilesPanel.DrawActiveFilesPanel();
  }
  k_.bandScale.DrawBandScale();
  // Row 20 is the frequency area's (the big digits, the line marks); in the
  // big-digit layout rows 3-5 hold its indicators.
  FullRedraw();
}

}  // namespace keldra
