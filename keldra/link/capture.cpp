// Capture and release of CAT control. The radio toggles external control
// with one command and answers nothing while it is not under external
// control, so a status read that gets no reply tells a free radio from one
// that an earlier run left captured.
#include "keldra/main_loop/command_prompt.h"
#include "keldra/keldra.h"
#include "keldra/link/link.h"

namespace keldra {

namespace {
constexpr int kProbeSettleMs = 200;
constexpr int kMinWatchdogSeconds = 5;
constexpr int kMaxWatchdogSeconds = 300;
}  // namespace

Link::Link(Keldra& keldra) : k_(keldra) {}

void Link::ResetLinkState() {
  commPort = 0;
  portPresent = {};
  portsExternal = false;
  portOpen = false;
  linkFailed = false;
  foundInExtControl = false;
  agcMonitored = false;
  signalDetected = false;
  rtsHigh = false;
  dtrHigh = false;
  watchdogSeconds = 21;
}

bool Link::SetWatchdogSeconds(int seconds) {
  if (seconds < kMinWatchdogSeconds || seconds > kMaxWatchdogSeconds) return false;
  watchdogSeconds = seconds;
  return true;
}

void Link::TestPreviousControl() {
  RadioStatus& r = k_.radio;
  if (!k_.exchange.inControl) {
    k_.window.Write(" - First Testing For Previous Control");
    k_.activity.quietMessages = true;
    k_.exchange.SendAndRead(CmdReadStatus);
    k_.machine.Delay(kProbeSettleMs);
    k_.activity.quietMessages = false;
    if (k_.exchange.inControl) {
      k_.link.foundInExtControl = true;
      k_.window.ClearMessageLine();
      k_.window.Write("Radio previously in EXT control...");
      r.DeriveStatusFlags();
      return;
    }
  }
  // Captures a free radio, or releases a captured one.
  k_.exchange.SendAndRead(CmdToggleExtControl);
  r.DeriveStatusFlags();
}

void Link::CaptureControl() {
  RadioStatus& r = k_.radio;
  k_.window.Write("Initiating CAT Control Signal");
  TestPreviousControl();

  k_.setups.ReadAndRemember();
  k_.setups.setupA = k_.setups.savedSetup;
  k_.setups.setupB = k_.setups.savedSetup;

  k_.window.ClearMessageLine();
  k_.window.Write("FT-980  C A P T U R E D - ");
  k_.window.Write(k_.link.foundInExtControl ? "Radio previously in EXT control..." : "KELDRA Now In Control - ");
  // The displays redraw from the status just read.
  k_.redraw.Request(Redraw::FrequencyArea);
  k_.redraw.Request(Redraw::FrequencyArea);
  k_.redraw.Request(Redraw::FilterModel);
  SavedWindowState saved(k_.window);
  DrawLinkIndicator();
  k_.messages.ShowControlIndicator();
  ShowCommandPrompt(k_);
}

void Link::ReleaseControl() {
  RadioStatus& r = k_.radio;
  // The transmitter drops before the radio is handed back: the release
  // exchange may take seconds on a failing link.
  DropKeyLines();
  if (k_.exchange.inControl) {
    k_.activity.quietMessages = true;
    // In control, this sends the toggle only, which hands control back.
    TestPreviousControl();
  }
  k_.async.SetOut1(commPort, false);
  k_.async.SetOut2(commPort, false);
  k_.mainLoop.TerminateProgram();
}

}  // namespace keldra
