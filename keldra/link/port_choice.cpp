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
  Screen& s = k_.screen;
  for (int n = 1; n <= Async::kPorts; ++n) {
    const std::string digit = std::to_string(n);
    if (portPresent[n]) {
      s.WriteLine(" " + digit + ") COM" + digit);
    } else {
      s.WriteLine(" " + digit + " (COM" + digit + " Not Available)");
    }
  }
}

void Link::ChoosePort() {
  Screen& s = k_.screen;
  ScopedPopup popup(s, 25, 4, 55, 12, s.colours.box[2], 1, "");
  const int biosCount = s.SerialPortCount();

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
    s.Write(" NO SERIAL PORTS DETECTED!!!");
    s.Write("\x07\x07");
    s.WriteLine();
    linkFailed = true;
    s.WriteLine();
    s.Write("  ...hit any key to exit");
    s.WaitForKey();
    s.ReadCommandKey();
    if (s.lastKeyExtended || s.lastKey != 'D') return;
    linkFailed = false;
  }

  s.WriteLine();
  s.Write(portsExternal ? "Ports Managed Externally!!" : "Pick Communications Port...");
  s.WriteLine();
  s.Write("ESC To Abort");

  int chosen = 0;
  while (chosen == 0) {
    s.WaitForKey();
    s.ReadCommandKey();
    const uint8_t key = s.lastKey;
    if (s.altXSeen || (!s.lastKeyExtended && key == platform::ch::kEsc)) {
      popup.Close();
      if (s.altXSeen || commPort == 0) linkFailed = true;
      return;
    }
    if (s.lastKeyExtended) {
      s.Beep();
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
      s.Beep();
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
  Screen& s = k_.screen;
  s.Write("\x07");
  s.SetHighlight(true);
  s.Write("   HOLD IT!");
  s.SetHighlight(false);
  s.WriteLine();
  s.WriteLine("   THERE'S A BAD \"COMM=\" STATEMENT");
  s.WriteLine("   Attempting Port: " + std::string(text) + " ??");
  s.WriteLine("   IN THE .CFG FILE! Go back and rewrite!");
  s.WriteLine("  STD BY TO EXIT PGM");
  s.Write(" <Press any key to continue> ");
  s.WaitForKey();
  s.ReadCommandKey();
  k_.frame.TerminateProgram(platform::kExitFailure);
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
