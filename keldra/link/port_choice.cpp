// Finding the serial ports, the port dialog, the "COMM=" statement and
// opening the chosen port for the radio.
#include <charconv>
#include <string>

#include "keldra/keldra.h"
#include "keldra/link/link.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

constexpr int kOpenSettleMs = 100;

// The port sharing the interrupt line: 1 with 3, 2 with 4.
int PortSharingIrq(int port) {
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
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

void Link::DetectPorts() {
  for (int n = 1; n <= Async::kPorts; ++n) portPresent[n] = k_.async.PortPresent(n);
}

void Link::ListPorts() {
  for (int n = 1; n <= Async::kPorts; ++n) {
    const std::string digit = std::to_string(n);
    if (portPresent[n]) {
      k_.window.WriteLine(" " + digit + ") COM" + digit);
    } else {
      k_.window.WriteLine(" " + digit + " (COM" + digit + " Not Available)");
    }
  }
}

void Link::ChoosePort() {
  ScopedPopup popup(k_.popups, 25, 4, 55, 12, k_.palette.colours.box[2], 1, "");
  const int biosCount = k_.machine.SerialPortCount();

  bool anyAnswers = false;
  for (int n = 1; n <= Async::kPorts; ++n) anyAnswers = k_.async.PortPresent(n) || anyAnswers;
  if (anyAnswers) {
    DetectPorts();
    ListPorts();
  } else if (biosCount > 0) {
    // The BIOS knows ports that no UART test reaches: something else runs
    // them, so they are taken as they are.
    portsExternal = true;
    for (int n = 1; n <= biosCount && n <= Async::kPorts; ++n) portPresent[n] = true;
    ListPorts();
  }

  if (biosCount == 0) {
    k_.window.Write(" NO SERIAL PORTS DETECTED!!!");
    k_.window.Write("\x07\x07");
    k_.window.WriteLine();
    linkFailed = true;
    k_.window.WriteLine();
    k_.window.Write("  ...hit any key to exit");
    k_.keys.WaitForKey();
    k_.keys.ReadCommandKey();
    if (k_.keys.lastKeyExtended || k_.keys.lastKey != 'D') return;
    linkFailed = false;
  }

  k_.window.WriteLine();
  k_.window.Write(portsExternal ? "Ports Managed Externally!!" : "Pick Communications Port...");
  k_.window.WriteLine();
  k_.window.Write("ESC To Abort");

  int chosen = 0;
  while (chosen == 0) {
    k_.keys.WaitForKey();
    k_.keys.ReadCommandKey();
    const uint8_t key = k_.keys.lastKey;
    if (k_.keys.altXSeen || (!k_.keys.lastKeyExtended && key == platform::ch::kEsc)) {
      popup.Close();
      if (k_.keys.altXSeen || commPort == 0) linkFailed = true;
      return;
    }
    if (k_.keys.lastKeyExtended) {
      k_.sound.Beep();
      continue;
    }
    if (key >= '1' && key <= '4') {
      const int digit = key - '0';
      // A port beyond the BIOS count, or one that is not there, is ignored.
      if (portsExternal && digit > biosCount) continue;
      if (!portPresent[digit]) continue;
      chosen = digit;
    } else if (key == platform::ch::kEnter) {
      if (portPresent[1]) chosen = 1;
    } else {
      k_.sound.Beep();
    }
  }
  popup.Close();
  commPort = chosen;
  OpenLink();
}

void Link::ApplyCommStatement(std::string_view text) {
  int port = 0;
  if (ParseInteger(text, port) && port >= 1 && port <= Async::kPorts) {
    commPort = port;
    OpenLink();
    return;
  }
  // A window of its own over the configuration window, so that every line
  // stands until the key.
  k_.popups.OpenPopup(18, 5, 63, 12, k_.palette.colours.box[1].text, k_.palette.colours.box[1].background, 2, "");
  k_.window.WriteChar(k_.messages.bellCharacter);
  k_.window.SetHighlight(true);
  k_.window.Write("   HOLD IT!");
  k_.window.SetHighlight(false);
  k_.window.WriteLine();
  k_.window.WriteLine("   THERE'S A BAD \"COMM=\" STATEMENT");
  k_.window.WriteLine("   Attempting Port: " + std::string(text) + " ??");
  k_.window.WriteLine("   IN THE .CFG FILE! Go back and rewrite!");
  k_.window.WriteLine("  STD BY TO EXIT PGM");
  k_.window.Write(" <Press any key to continue> ");
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  k_.mainLoop.TerminateProgram(platform::kExitFailure);
}

void Link::OpenLink() {
  Async& a = k_.async;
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
  rtsHigh = false;
  dtrHigh = false;
  portOpen = true;
  k_.machine.Delay(kOpenSettleMs);
}

void Link::BringUpLink() {
  DetectPorts();
  if (!portOpen) {
    if (commPort < 1 || commPort > Async::kPorts || !portPresent[commPort]) {
      k_.async.ClosePort(commPort);
      k_.async.ClosePort(PortSharingIrq(commPort));
    }
    OpenLink();
    if (!portOpen) OpenLink();
  }
  CaptureControl();
}

}  // namespace keldra
