// Capture and release of CAT control. The radio toggles external control
// with one command and answers nothing while it is not under external
// control, so a status read that gets no reply tells a free radio from one
// that an earlier run left captured.
#include "keldra/frame/command_prompt.h"
#include "keldra/keldra.h"
#include "keldra/link/link.h"

namespace keldra {

namespace {
constexpr int kProbeSettleMs = 200;
}  // namespace

Link::Link(Keldra& keldra) : k_(keldra) {}

void Link::ResetLinkState() {
  commPort = 0;
  portPresent = {};
  portsExternal = false;
  portOpen = false;
  linkFailed = false;
  rtsHigh = false;
  dtrHigh = false;
  watchdogSeconds = 21;
}

void Link::TestPreviousControl() {
  RadioStatus& r = k_.radio;
  if (!r.inControl) {
    k_.screen.Write(" - First Testing For Previous Control");
    r.quietMessages = true;
    k_.exchange.SendAndRead(CmdReadStatus);
    k_.machine.Delay(kProbeSettleMs);
    r.quietMessages = false;
    if (r.inControl) {
      r.foundInExtControl = true;
      k_.screen.ClearMessageLine();
      k_.screen.Write("Radio previously in EXT control...");
      r.DeriveStatusFlags(k_.exchange.lastCommand);
      return;
    }
  }
  // Captures a free radio, or releases a captured one.
  k_.exchange.SendAndRead(CmdToggleExtControl);
  r.DeriveStatusFlags(k_.exchange.lastCommand);
}

void Link::CaptureControl() {
  Screen& s = k_.screen;
  RadioStatus& r = k_.radio;
  s.Write("Initiating CAT Control Signal");
  TestPreviousControl();

  k_.setups.ReadAndRemember();
  r.setupA = r.savedSetup;
  r.setupB = r.savedSetup;

  s.ClearMessageLine();
  s.Write("FT-980  C A P T U R E D - ");
  s.Write(r.foundInExtControl ? "Radio previously in EXT control..." : "KELDRA Now In Control - ");
  // The displays redraw from the status just read.
  s.fullRedrawPending = true;
  s.frequencyDisplayStale = true;
  r.modeDisplayStale = true;
  SavedWindowState saved(s);
  DrawLinkIndicator();
  k_.messages.ShowControlIndicator();
  ShowCommandPrompt(k_);
}

void Link::ReleaseControl() {
  RadioStatus& r = k_.radio;
  // The transmitter drops before the radio is handed back: the release
  // exchange may take seconds on a failing link.
  DropKeyLines();
  if (r.inControl) {
    r.quietMessages = true;
    // In control, this sends the toggle only, which hands control back.
    TestPreviousControl();
  }
  k_.async.SetOut1(commPort, false);
  k_.async.SetOut2(commPort, false);
  k_.frame.TerminateProgram();
}

}  // namespace keldra
