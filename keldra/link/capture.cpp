// Capture and release of CAT control. The radio toggles external control
// with one command and answers nothing while it is not under external
// control, so a status read that gets no reply tells a free radio from one
// that an earlier run left captured.
#include "keldra/keldra.h"
#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/command_prompt.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

namespace {
constexpr int kProbeSettleMs = 200;
constexpr int kMinWatchdogSeconds = 5;
constexpr int kMaxWatchdogSeconds = 300;
}  // namespace

Link::Link(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
           Palette& palette, Sound& sound, TextWindow& window, Cursor& cursor, Popups& popups,
           ClockDisplay& clock, KeyInput& keys, FrequencyDisplay& frequencyDisplay, Messages& messages,
           MainLoop& mainLoop, Async& async, Exchange& exchange, FrequencyOps& frequency, Setups& setups,
           CommandPrompt& commandPrompt)
    : machine_(machine), redraw_(redraw), activity_(activity), radio_(radio), palette_(palette), sound_(sound), window_(window), cursor_(cursor), popups_(popups), clock_(clock), keys_(keys), frequencyDisplay_(frequencyDisplay), messages_(messages), mainLoop_(mainLoop), async_(async), exchange_(exchange), frequency_(frequency), commandPrompt_(commandPrompt), setups_(setups) {}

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
  RadioStatus& r = radio_;
  if (!exchange_.inControl) {
    window_.Write(" - First Testing For Previous Control");
    activity_.quietMessages = true;
    exchange_.SendAndRead(CmdReadStatus);
    machine_.Delay(kProbeSettleMs);
    activity_.quietMessages = false;
    if (exchange_.inControl) {
      foundInExtControl = true;
      window_.ClearMessageLine();
      window_.Write("Radio previously in EXT control...");
      r.DeriveStatusFlags();
      return;
    }
  }
  // Captures a free radio, or releases a captured one.
  exchange_.SendAndRead(CmdToggleExtControl);
  r.DeriveStatusFlags();
}

void Link::CaptureControl() {
  window_.Write("Initiating CAT Control Signal");
  TestPreviousControl();

  setups_.ReadAndRemember();
  setups_.setupA = setups_.savedSetup;
  setups_.setupB = setups_.savedSetup;

  window_.ClearMessageLine();
  window_.Write("FT-980  C A P T U R E D - ");
  window_.Write(foundInExtControl ? "Radio previously in EXT control..." : "KELDRA Now In Control - ");
  // The displays redraw from the status just read.
  redraw_.Request(Redraw::FrequencyArea);
  redraw_.Request(Redraw::FrequencyArea);
  redraw_.Request(Redraw::FilterModel);
  SavedWindowState saved(window_);
  DrawLinkIndicator();
  messages_.ShowControlIndicator();
  commandPrompt_.ShowCommandPrompt();
}

void Link::ReleaseControl() {
  // The transmitter drops before the radio is handed back: the release
  // exchange may take seconds on a failing link.
  DropKeyLines();
  if (exchange_.inControl) {
    activity_.quietMessages = true;
    // In control, this sends the toggle only, which hands control back.
    TestPreviousControl();
  }
  async_.SetOut1(commPort, false);
  async_.SetOut2(commPort, false);
  mainLoop_.TerminateProgram();
}

}  // namespace keldra
