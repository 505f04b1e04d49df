// Finding the serial ports and opening the chosen one for the radio; the
// signal line of the AGC interface.
#include "keldra/link/link.h"

#include "keldra/link/async.h"
#include "keldra/link/cat_line.h"
#include "platform/machine.h"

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

}  // namespace

Link::Link(platform::Machine& machine, RadioStatus& radio, Async& async, KeyLineView& keyLineView,
           CatTrace& catTrace)
    : machine_(machine), radio_(radio), async_(async), keyLineView_(keyLineView), catTrace_(catTrace) {}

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

void Link::DetectPorts() {
  for (int n = 1; n <= Async::kPorts; ++n) portPresent[n] = async_.PortPresent(n);
}

void Link::OpenLink() {
  Async& a = async_;
  if (!a.OpenPort(commPort, kCatRxRing, kCatTxRing)) {
    linkFailed = true;
    return;
  }
  a.SetLineParameters(commPort, ft980::kCatBaud, ft980::kCatDataBits, ft980::kCatParity, ft980::kCatStopBits);
  // The transmitter stays unkeyed; OUT2 lets the UART's interrupts through.
  a.SetRts(commPort, false);
  a.SetDtr(commPort, false);
  a.SetOut1(commPort, false);
  a.SetOut2(commPort, true);
  rtsHigh = false;
  dtrHigh = false;
  portOpen = true;
  machine_.Delay(kOpenSettleMs);
}

void Link::SelectPort(int port) {
  commPort = port;
  OpenLink();
}

void Link::OpenForStartUp() {
  DetectPorts();
  if (portOpen) return;
  if (commPort < 1 || commPort > Async::kPorts || !portPresent[commPort]) {
    async_.ClosePort(commPort);
    async_.ClosePort(PortSharingIrq(commPort));
  }
  OpenLink();
  if (!portOpen) OpenLink();
}

bool Link::ReadSignalLine() {
  signalDetected = async_.CtsHigh(commPort);
  return signalDetected;
}

}  // namespace keldra
