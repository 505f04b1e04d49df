#include "keldra/main_loop/control_capture.h"

#include <cstdlib>

#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/control_probe.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/program_end.h"
#include "keldra/link/redraw.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/command_prompt.h"
#include "keldra/screen/link_indicator.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"

namespace keldra {

void ControlCapture::BringUpLink() {
  link_.OpenForStartUp();
  CaptureControl();
}

void ControlCapture::CaptureControl() {
  window_.Write("Initiating CAT Control Signal");
  probe_.TestPreviousControl();

  setups_.ReadAndRemember();
  setups_.setupA = setups_.savedSetup;
  setups_.setupB = setups_.savedSetup;

  window_.ClearMessageLine();
  window_.Write("FT-980  C A P T U R E D - ");
  window_.Write(link_.foundInExtControl ? "Radio previously in EXT control..." : "KELDRA Now In Control - ");
  // The displays redraw from the status just read.
  redraw_.Request(Redraw::FrequencyArea);
  redraw_.Request(Redraw::FilterModel);
  SavedWindowState saved(window_);
  linkIndicator_.DrawLinkIndicator();
  messages_.ShowControlIndicator();
  commandPrompt_.ShowCommandPrompt();
}

void ControlCapture::ReleaseControl() {
  // The transmitter drops before the radio is handed back: the release
  // exchange may take seconds on a failing link.
  link_.DropKeyLines();
  if (exchange_.inControl) {
    activity_.quietMessages = true;
    // In control, this sends the toggle only, which hands control back.
    probe_.TestPreviousControl();
  }
  async_.SetOut1(link_.commPort, false);
  async_.SetOut2(link_.commPort, false);
  programEnd_.TerminateProgram(platform::kExitChosen);
  // Not reached; g++ does not see the end's [[noreturn]] through the
  // interface.
  std::abort();
}

}  // namespace keldra
