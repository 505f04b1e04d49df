// One pass of the main loop: discard type-ahead, redraw what is stale, wait
// for a key while the clock and the transmit monitors run, then hand the key
// to the key dispatch and end the pass by what the key did.
#include "keldra/config/config.h"
#include "keldra/dialogues/tx_monitor.h"
#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/dispatch.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/main_loop/rig_server.h"
#include "keldra/main_loop/typed_commands.h"
#include "keldra/radio/band_plan.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/setup.h"
#include "keldra/radio/tabs.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/active_files_panel.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/command_prompt.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/filter_model_display.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/if_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/key_line_marks.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "keldra/screen/top_line.h"
#include "keldra/store/memory_files.h"
#include "keldra/store/menus.h"
#include "keldra/store/slots.h"
#include "platform/machine.h"

namespace keldra {

namespace {
// The clients' turn for as long as it stands, whatever way it ends.
class TurnFor {
 public:
  TurnFor(ClientTurn& turn, ClientTurn now) : turn_(turn), was_(turn) { turn_ = now; }
  ~TurnFor() { turn_ = was_; }
  TurnFor(const TurnFor&) = delete;
  TurnFor& operator=(const TurnFor&) = delete;

 private:
  ClientTurn& turn_;
  ClientTurn was_;
};
}  // namespace

// Up to the key's work the clients' lines wait for the idle wait.
void MainLoop::PrepareAndWaitForKey() {
  TurnFor busy(clientTurn_, ClientTurn::Busy);
  // A fresh pass.
  keys_.altXSeen = false;
  keys_.FlushKeyboard();

  DrawWhatChanged();
  keys_.NumLockOff();
  tabs_.AutoTabStep();

  // The idle wait.
  while (!KeyReadyAtIdleWait()) {
    clock_.ClockTick();
    if (link_.FollowDroppedLines()) commandPrompt_.ShowCommandPrompt();
    if (keys_.RightShiftDown()) {
      // The radio stands on the transmit frequency for as long as the key
      // is held.
      TurnFor away(clientTurn_, ClientTurn::Away);
      txMonitor_.MonitorTxWhileKeyDown();
    }
    if (activity_.continuousTxMonitor) {
      cursor_.HideCursor();
      txMonitor_.ShowTxFrequency();
      commandPrompt_.ShowCommandPrompt();
      cursor_.RestoreCursor();
    }
    // Another look after the radio was read, so the wait is for the key.
    if (KeyReadyAtIdleWait()) break;
    // One client line, then the keys again; the wait only when none is
    // left.
    if (ServeClient()) continue;
    IdleForKey();
  }

  // What scrolled the working area was read: the area comes back for the
  // key.
  if (redraw_.Pending(Redraw::WorkArea)) RedrawWorkArea();
}

void MainLoop::RunMainPass() {
  PrepareAndWaitForKey();
  // The key is the operator's: a client's command still under way ends.
  rigServer_.OperatorKey();

  // Read the key, or hand a typed command to the interpreter, and dispatch.
  cursor_.HideCursor();
  window_.ClearMessageLine();
  frequency_.RememberFrequency();
  const uint8_t waiting = keys_.KeyWaiting();
  if (keys_.keyKind == KeyKind::Ordinary && StartsTypedCommand(waiting)) {
    RunKey(typedCommands_.InterpretTypedCommand());
    return;
  }
  const platform::Key key = machine_.ReadKey();
  RunKey(key.ch == 0 ? KeyCommand::ExtendedKey(key.scan) : KeyCommand::Key(UpperCaseKey(key.ch)));
}

void MainLoop::RunKey(const KeyCommand& key) {
  switch (key.kind) {
    case KeyCommand::Kind::Done: EndPass(KeyResult::Handled); return;
    case KeyCommand::Kind::ExtendedKey: EndExtendedKeyPass(dispatch_.DispatchExtendedKey(key.code)); return;
    case KeyCommand::Kind::Key:
      // An ordinary key finds the kept text back on the top line.
      topLine_.RedrawKeptMessage();
      EndPass(dispatch_.DispatchKey(key.code));
      return;
  }
}

void MainLoop::DrawWhatChanged() {
  // Redraw what changed: the radio's values always, the rest on request.
  redraw_.Done(Redraw::Radio);
  window_.HighIntensity();
  if (exchange_.inControl) frequencyDisplay_.UpdateFrequencyAndVfoMode();
  if (exchange_.inControl && redraw_.Take(Redraw::FrequencyArea)) FullRedraw();
  if (redraw_.Take(Redraw::Clock)) clock_.DrawClockBox();
  activeDisplays_.RefreshActiveArea(false);
  ifDisplay_.RedrawWhenChanged();
  if (redraw_.Pending(Redraw::FilterModel)) filterModelDisplay_.DrawFilterModel();
  if (redraw_.Pending(Redraw::ActiveFilesPanel)) activeFilesPanel_.DrawActiveFilesPanel();
  link_.FollowDroppedLines();
  // The band scale keeps up with whatever moved the radio.
  if (exchange_.inControl) bandScale_.RedrawWhenChanged();
  commandPrompt_.ShowCommandPrompt();
}

bool MainLoop::KeyReadyAtIdleWait() {
  bool ready;
  {
    TurnFor open(clientTurn_, ClientTurn::Open);
    ready = machine_.KeyReady();
  }
  if (redraw_.Pending(Redraw::Radio)) DrawWhatChanged();
  return ready;
}

bool MainLoop::ServeClient() {
  bool served;
  {
    TurnFor open(clientTurn_, ClientTurn::Open);
    served = rigServer_.ServeOneLine();
  }
  if (redraw_.Pending(Redraw::Radio)) DrawWhatChanged();
  return served;
}

void MainLoop::IdleForKey() {
  {
    TurnFor open(clientTurn_, ClientTurn::Open);
    machine_.Idle();
  }
  if (redraw_.Pending(Redraw::Radio)) DrawWhatChanged();
}

void MainLoop::EndPass(KeyResult result) {
  switch (result) {
    case KeyResult::Handled:
      topLine_.ClearTopLine();
      if (!topLine_.keptMessageSet) activeDisplays_.RestoreFrameTop();
      return;
    case KeyResult::EndPassQuietly: return;
    case KeyResult::NotACommand:
      messages_.ShowMessage(MessageCode::InvalidCommand);
      if (!topLine_.keptMessageSet) ShowKeyHint();
      return;
  }
}

// What an extended key wrote on the top line stays unless it was handled;
// the kept text comes back over it.
void MainLoop::EndExtendedKeyPass(KeyResult result) {
  if (result == KeyResult::Handled) {
    topLine_.ClearTopLine();
    if (!topLine_.keptMessageSet) activeDisplays_.RestoreFrameTop();
    return;
  }
  if (result == KeyResult::NotACommand) messages_.ShowMessage(MessageCode::InvalidCommand);
  topLine_.RedrawKeptMessage();
}

void MainLoop::ShowKeyHint() {
  topLine_.OpenTopLine();
  window_.SetBoxColours(6);
  window_.ClearWindow();
  window_.GotoXY(20, 1);
  window_.SetBlink(true);
  window_.Write("F1=HELP              AltX=EXIT");
  window_.SetBlink(false);
  window_.PopWindowState();
}

void MainLoop::FullRedraw() {
  FrequencyDisplay& display = frequencyDisplay_;
  display.RedrawFrequencyArea();
  if (exchange_.inControl) display.UpdateFrequencyAndVfoMode();
  messages_.ShowControlIndicator();
  keyLineMarks_.DrawKeyLineIndicators();
  // The big-digit layout puts the link boxes in rows 1-13: a display shown
  // there is drawn again over them.
  const ActiveDisplays& displays = activeDisplays_;
  if ((displays.ifShown || displays.memoryShown) && !displays.holdsKeyboard)
    redraw_.Request(Redraw::ActiveArea);
}

void MainLoop::RedrawWorkArea() {
  redraw_.Done(Redraw::WorkArea);
  if (topLine_.keptMessageSet) {
    topLine_.RedrawKeptMessage();
  } else {
    topLine_.ClearTopLine();
  }
  // Rows 1-13: the active display, or the filter model and the files panel
  // if it was there.
  if (activeDisplays_.activeDisplayShown) {
    redraw_.Request(Redraw::ActiveArea);
    activeDisplays_.RefreshActiveArea(false);
    ifDisplay_.RedrawWhenChanged();
  } else {
    {
      SavedWindowState saved(window_);
      window_.Window(1, 1, 80, 13);
      window_.textAttr = 0x07;
      window_.ClearWindow();
    }
    filterModelDisplay_.DrawFilterModel();
    if (activeFilesPanel_.drawn()) activeFilesPanel_.DrawActiveFilesPanel();
  }
  bandScale_.DrawBandScale();
  // Row 20 is the frequency area's (the big digits, the line marks); in the
  // big-digit layout rows 3-5 hold its indicators.
  FullRedraw();
}

}  // namespace keldra
