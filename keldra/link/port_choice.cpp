// Finding the serial ports, the port dialog, the "COMM=" statement and
// opening the chosen port for the radio.
#include <charconv>
#include <string>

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
#include "keldra/screen/cursor.h"
#include "keldra/screen/frequency_display.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr int kOpenSettleMs = 100;

// The port sharing the interrupt line: 1 with 3, 2 with 4.
int PortSharingIrq(int port) {
  // The result goes straight to ClosePort in BringUpLink; a port outside 1 to 4 gives 0, meaning
  // no partner.
  switch (port) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 1;
    case 4: return 2;
    default: return 0;
  }
}

// The whole text as a decimal integer, leading blanks allowed.
bool ParseInteger(std::string_view text, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // from_chars takes a minus sign but no leading plus, so the plus is stripped here: " +2" reads
  // as 2.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must reach the end of the text, so "2x" is refused, and so is a value too large for
  // an int.
  return ec == std::errc() && ptr == end;
}

}  // namespace

// Fills portPresent from 1 up, with slot n standing for COMn; ListPorts, the picker and
// BringUpLink read it afterwards.
void Link::DetectPorts() {
  for (int n = 1; n <= Async::kPorts; ++n) portPresent[n] = async_.PortPresent(n);
}

void Link::ListPorts() {
  for (int n = 1; n <= Async::kPorts; ++n) {
    const std::string digit = std::to_string(n);
    if (portPresent[n]) {
      window_.WriteLine(" " + digit + ") COM" + digit);
    } else {
      window_.WriteLine(" " + digit + " (COM" + digit + " Not Available)");
    }
  }
}

// Runs the dialog to one of two ends: a port stored in commPort and opened, or an early return
// with nothing opened. linkFailed tells the caller when the program has no link to go on with.
void Link::ChoosePort() {
  ScopedPopup popup(popups_, 25, 4, 55, 12, palette_.colours.box[2], 1, "");
  const int biosCount = machine_.SerialPortCount();

  bool anyAnswers = false;
  // PortPresent stands left of the || so that each port is still tested after one has answered;
  // the other way round, the first hit would skip the rest.
  for (int n = 1; n <= Async::kPorts; ++n) anyAnswers = async_.PortPresent(n) || anyAnswers;
  if (anyAnswers) {
    DetectPorts();
    ListPorts();
  } else if (biosCount > 0) {
    // The BIOS knows ports that no UART test reaches: something else runs
    // them, so they are taken as they are.
    portsExternal = true;
    // Both limits matter: the BIOS may count more ports than portPresent has places for.
    for (int n = 1; n <= biosCount && n <= Async::kPorts; ++n) portPresent[n] = true;
    ListPorts();
  }

  if (biosCount == 0) {
    window_.Write(" NO SERIAL PORTS DETECTED!!!");
    window_.Write("\x07\x07");
    window_.WriteLine();
    linkFailed = true;
    window_.WriteLine();
    window_.Write("  ...hit any key to exit");
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    // Any key other than a plain D leaves with linkFailed still set; D clears it and carries on to
    // the picker.
    if (keys_.lastKeyExtended || keys_.lastKey != 'D') return;
    linkFailed = false;
  }

  window_.WriteLine();
  window_.Write(portsExternal ? "Ports Managed Externally!!" : "Pick Communications Port...");
  window_.WriteLine();
  window_.Write("ESC To Abort");

  int chosen = 0;
  while (chosen == 0) {
    keys_.WaitForKey();
    keys_.ReadCommandKey();
    const uint8_t key = keys_.lastKey;
    if (keys_.altXSeen || (!keys_.lastKeyExtended && key == platform::ch::kEsc)) {
      popup.Close();
      // Esc with a port already configured only closes the dialog and leaves linkFailed as it was;
      // Alt-X, or no port at all, marks the link failed.
      if (keys_.altXSeen || commPort == 0) linkFailed = true;
      return;
    }
    if (keys_.lastKeyExtended) {
      sound_.Beep();
      continue;
    }
    if (key >= '1' && key <= '4') {
      const int digit = key - '0';
      // A port beyond the BIOS count, or one that is not there, is ignored.
      if (portsExternal && digit > biosCount) continue;
      if (!portPresent[digit]) continue;
      chosen = digit;
    } else if (key == platform::ch::kEnter) {
      // Enter stands for COM1. If that port is absent, chosen stays 0 and the loop waits for
      // another key without a beep.
      if (portPresent[1]) chosen = 1;
    } else {
      sound_.Beep();
    }
  }
  // The popup is closed before the port is opened, so the dialog is off the screen during the
  // settling delay in OpenLink.
  popup.Close();
  commPort = chosen;
  OpenLink();
}

// A usable number is stored and its port opened at once; text that is no number, or a number out
// of range such as "0", shows the warning and ends the program after a key.
void Link::ApplyCommStatement(std::string_view text) {
  int port = 0;
  if (ParseInteger(text, port) && port >= 1 && port <= Async::kPorts) {
    commPort = port;
    OpenLink();
    return;
  }
  // A window of its own over the configuration window, so that every line
  // stands until the key.
  popups_.OpenPopup(18, 5, 63, 12, palette_.colours.box[1].text, palette_.colours.box[1].background, 2, "");
  window_.WriteChar(messages_.bellCharacter);
  window_.SetHighlight(true);
  window_.Write("   HOLD IT!");
  window_.SetHighlight(false);
  window_.WriteLine();
  window_.WriteLine("   THERE'S A BAD \"COMM=\" STATEMENT");
  window_.WriteLine("   Attempting Port: " + std::string(text) + " ??");
  window_.WriteLine("   IN THE .CFG FILE! Go back and rewrite!");
  window_.WriteLine("  STD BY TO EXIT PGM");
  window_.Write(" <Press any key to continue> ");
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  mainLoop_.TerminateProgram(platform::kExitFailure);
}

void Link::OpenLink() {
  Async& a = async_;
  // On failure only linkFailed changes: portOpen is not set, which BringUpLink relies on to decide
  // on another attempt.
  if (!a.OpenPort(commPort, kCatRxRing, kCatTxRing)) {
    linkFailed = true;
    return;
  }
  a.SetLineParameters(commPort, kCatBaud, kCatDataBits, kCatParity, kCatStopBits);
  // The transmitter stays unkeyed; OUT2 lets the UART's interrupts through.
  a.SetRts(commPort, false);
  a.SetDtr(commPort, false);
  a.SetOut1(commPort, false);
  a.SetOut2(commPort, true);
  // These two record the levels just put on the lines, so they have to change together with SetRts
  // and SetDtr.
  rtsHigh = false;
  dtrHigh = false;
  portOpen = true;
  machine_.Delay(kOpenSettleMs);
}

void Link::BringUpLink() {
  DetectPorts();
  if (!portOpen) {
    // The range tests come first because portPresent may be indexed only with a valid port. For an
    // undetected port 3, ports 3 and 1 are both closed before the opening is tried.
    if (commPort < 1 || commPort > Async::kPorts || !portPresent[commPort]) {
      async_.ClosePort(commPort);
      async_.ClosePort(PortSharingIrq(commPort));
    }
    OpenLink();
    // One more attempt, made only if the first left portOpen false. CaptureControl follows
    // whatever the outcome.
    if (!portOpen) OpenLink();
  }
  CaptureControl();
}

}  // namespace keldra
