/*
 * Builds a program instance on a virtual machine in stages, each helper starting from the state
 * the one before it leaves: construction, open port, captured radio, cleared screen. Program and
 * simulated radio each hold their own idea of who is in control, and the helpers here set both
 * sides.
 */
#include "tests/testing/keldra_rig.h"

#include "tests/testing/recorded_radio.h"

namespace testing_session {

KeldraRig::KeldraRig(Options options)
    : host(options.colour), machine(std::make_unique<platform::VirtualClock>(), true, host) {
  if (options.link && options.simulatorOnCom1) sim = AttachSimulator(1);
  k = std::make_unique<keldra::Keldra>(machine, keldra::KeldraOptions{.trace = options.trace});
  k->mainLoop.StartScreen();
  // Without the link, none of the resets below run and the serial driver stays unstarted.
  if (!options.link) return;
  k->radio.ResetOperatingState();
  k->exchange.ResetExchange();
  k->link.ResetLinkState();
  k->async.Start();
}

ft980sim::SimLine* KeldraRig::AttachSimulator(int com) {
  return AttachRecordedRadio(machine, com);
}

void KeldraRig::OpenCom1() {
  k->link.commPort = 1;
  k->link.OpenLink();
  k->activity.quietMessages = false;
}

void KeldraRig::Captured() {
  OpenCom1();
  sim->radio().SetExtControl(true);
  // The line above changed only the radio's side; the program keeps its own flag.
  k->exchange.inControl = true;
  k->exchange.SendAndRead(keldra::CmdReadStatus);
  // Cleared last, so that the status read above does not count among a test's frames.
  sim->ClearTranscript();
}

void KeldraRig::CapturedOnClearScreen() {
  Captured();
  k->window.FullScreenWindow();
  k->window.ClearWindow();
}

// External control is switched on just for the two frames and then put back as it was found.
void FrontPanelCommand(ft980sim::Ft980& radio, const keldra::CatCommand& command) {
  const bool ext = radio.extControl();
  radio.SetExtControl(true);
  // Instruction last on the wire, for the command and its confirmation.
  for (const keldra::CatCommand* frame : {&command, &keldra::CmdConfirm}) {
    for (int i = keldra::kFrameLength - 1; i >= 0; --i) radio.Receive(frame->bytes[i]);
  }
  // Takes the answers out and drops them, so they don't linger in the radio's output.
  radio.TakeOutput();
  radio.SetExtControl(ext);
}

std::string KeldraRig::Screen() const {
  std::string text;
  for (int row = 1; row <= platform::Video::kRows; ++row) text += Text(1, row, platform::Video::kColumns);
  return text;
}

void KeldraRig::FillScreen() {
  // Row 1, column 1 gets 'C' (2 past 'A'); column 24 gets 'Z', and column 25 wraps to 'A'.
  for (int r = 1; r <= platform::Video::kRows; ++r)
    for (int c = 1; c <= platform::Video::kColumns; ++c)
      machine.video.Put(c, r, {static_cast<uint8_t>('A' + (r + c) % 26), 0x1E});
}

}  // namespace testing_session
