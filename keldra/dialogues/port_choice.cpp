/*
 * Shows a pop-up of the serial ports, reads keys until a port is chosen or the operator leaves,
 * and opens the choice. A UART test finds the ports; the BIOS count is used only when no UART
 * answers. Either way the result goes into the link's portPresent, which both the list and the key
 * loop read. The outcome also stays in the link, through SelectPort or linkFailed.
 */
#include "keldra/dialogues/port_choice.h"

#include <string>

#include "keldra/link/async.h"
#include "keldra/link/link.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

void PortChoice::ListPorts() {
  for (int n = 1; n <= Async::kPorts; ++n) {
    const std::string digit = std::to_string(n);
    if (link_.portPresent[n]) {
      window_.WriteLine(" " + digit + ") COM" + digit);
    } else {
      window_.WriteLine(" " + digit + " (COM" + digit + " Not Available)");
    }
  }
}

void PortChoice::ChoosePort() {
  Link& link = link_;
  ScopedPopup popup(popups_, 25, 4, 55, 12, palette_.colours.box[2], 1, "");
  const int biosCount = machine_.SerialPortCount();

  bool anyAnswers = false;
  // The call stands left of the || so that every port is tested, even after one has answered.
  for (int n = 1; n <= Async::kPorts; ++n) anyAnswers = async_.PortPresent(n) || anyAnswers;
  if (anyAnswers) {
    link.DetectPorts();
    ListPorts();
  } else if (biosCount > 0) {
    // The BIOS knows ports that no UART test reaches: something else runs
    // them, so they are taken as they are.
    link.portsExternal = true;
    // The BIOS gives a count, not numbers, so the first ports are taken: a count of 2 marks COM1
    // and COM2.
    for (int n = 1; n <= biosCount && n <= Async::kPorts; ++n) link.portPresent[n] = true;
    ListPorts();
  }

  if (biosCount == 0) {
    window_.Write(" NO SERIAL PORTS DETECTED!!!");
    window_.Write("\x07\x07");
    window_.WriteLine();
    link.linkFailed = true;
    window_.WriteLine();
    window_.Write("  ...hit any key to exit");
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    if (keys_.lastKeyExtended || keys_.lastKey != 'D') return;
    link.linkFailed = false;
  }

  window_.WriteLine();
  window_.Write(link.portsExternal ? "Ports Managed Externally!!" : "Pick Communications Port...");
  window_.WriteLine();
  window_.Write("ESC To Abort");

  int chosen = 0;
  while (chosen == 0) {
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    const uint8_t key = keys_.lastKey;
    // Alt-X is looked for before extended keys are turned away with a beep.
    if (keys_.altXSeen || (!keys_.lastKeyExtended && key == platform::ch::kEsc)) {
      popup.Close();
      // With a commPort already set, Esc leaves linkFailed alone; Alt-X sets it in either case.
      if (keys_.altXSeen || link.commPort == 0) link.linkFailed = true;
      return;
    }
    if (keys_.lastKeyExtended) {
      sound_.Beep();
      continue;
    }
    if (key >= '1' && key <= '4') {
      const int digit = key - '0';
      // A port beyond the BIOS count, or one that is not there, is ignored.
      if (link.portsExternal && digit > biosCount) continue;
      if (!link.portPresent[digit]) continue;
      chosen = digit;
    } else if (key == platform::ch::kEnter) {
      if (link.portPresent[1]) chosen = 1;
    } else {
      sound_.Beep();
    }
  }
  popup.Close();
  link.SelectPort(chosen);
}

}  // namespace keldra
