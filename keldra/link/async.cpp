/*
 * Moves bytes between the program and the 8250 UARTs through per-port rings shared with an
 * interrupt handler. OpenPort hooks the interrupt and sets up the rings; SetLineParameters, which
 * needs an open port, then programs speed and format and raises OUT2. PutByte queues a byte and
 * enables the transmit interrupt, HandleInterrupt finds the port that is asking, and ServicePort
 * sends from one ring or stores into the other, where ReadByte picks bytes up. Both sides change
 * the indices and status bits, so the foreground does so with interrupts off. ClosePort gives the
 * vector back.
 */
#include "keldra/link/async.h"

#include <cctype>
#include <cmath>

#include "platform/pic8259.h"
#include "platform/uart8250.h"

namespace keldra {

namespace {

using namespace platform::uart;

// Received data, line status and modem status; the transmit interrupt is
// switched on by PutByte when a byte waits.
constexpr uint8_t kIerAtOpen = kIerReceived | kIerLineStatus | kIerModemStatus;
// OUT2 only: DTR and RTS stay low when the line is set up, for RTS keys
// the radio's transmitter and even a pulse of it is a keyed carrier.
constexpr uint8_t kMcrReady = kMcrOut2;

// Two different patterns, so that an address answering with one fixed value cannot pass the test.
constexpr uint8_t kPresenceBytes[] = {0x0F, 0xF1};
// Ample for one byte at the test's divisor of 4: 115200 / 4 = 28800 baud, so ten bits take about
// 0.35 ms.
constexpr int kPresenceWaitMs = 20;

constexpr int32_t kMinBaud = 50;
constexpr int32_t kMaxBaud = kBaudClock;  // divisor 1

// A UART that never clears its interrupt must not hold the handler for ever.
constexpr int kMaxServicesPerInterrupt = 1024;

}  // namespace

Async::Async(platform::Machine& machine) : m_(machine) {}

Async::~Async() {
  for (int port = 1; port <= kPorts; ++port) {
    if (Channel(port).open) ClosePort(port);
  }
}

// Base indexes the port table without a check, so the port must already be known to be valid.
uint8_t Async::In(int port, int reg) {
  return m_.bus.In(static_cast<uint16_t>(Base(port) + reg));
}

void Async::Out(int port, int reg, uint8_t value) {
  m_.bus.Out(static_cast<uint16_t>(Base(port) + reg), value);
}

void Async::Start() {
  for (int port = 1; port <= kPorts; ++port) {
    // Must come before the reset below: a cleared channel no longer says it was open, and its
    // interrupt vector would stay hooked.
    if (Channel(port).open) ClosePort(port);
    Channel(port) = PortChannel{};
    // Every port in the table starts with its lines low, UART or not.
    Out(port, kMcr, 0);
  }
  // Safe to forget only now, since ClosePort has used these entries to put the old vectors back.
  savedVectors_ = {};
  installed_ = {};
  m_.ConsoleWrite("Async\r\n");
}

// --- modem lines --------------------------------------------------------------

void Async::SetModemBit(int port, uint8_t bit, bool on) {
  if (!Valid(port)) return;
  // Read, change and write back, so the other lines keep their state: with OUT2 on (8), raising
  // RTS (2) writes 10.
  uint8_t mcr = In(port, kMcr);
  mcr = on ? static_cast<uint8_t>(mcr | bit) : static_cast<uint8_t>(mcr & ~bit);
  Out(port, kMcr, mcr);
}

void Async::SetDtr(int port, bool on) {
  SetModemBit(port, kMcrDtr, on);
}
void Async::SetRts(int port, bool on) {
  SetModemBit(port, kMcrRts, on);
}
void Async::SetOut1(int port, bool on) {
  SetModemBit(port, kMcrOut1, on);
}
void Async::SetOut2(int port, bool on) {
  SetModemBit(port, kMcrOut2, on);
}

bool Async::RtsOn(int port) {
  return Valid(port) && (In(port, kMcr) & kMcrRts) != 0;
}

bool Async::DtrOn(int port) {
  return Valid(port) && (In(port, kMcr) & kMcrDtr) != 0;
}

bool Async::CtsHigh(int port) {
  if (!Valid(port)) return false;
  // Reading the MSR also clears its change bits and a pending modem status interrupt; the CTS
  // level itself is unaffected.
  return (In(port, kMsr) & kMsrCts) != 0;
}

// --- presence ------------------------------------------------------------------

bool Async::PortPresent(int port) {
  if (!Valid(port)) return false;
  const uint8_t mcr = In(port, kMcr);
  const uint8_t lcr = In(port, kLcr);
  // In loopback the UART feeds its transmitter into its own receiver, so the test bytes do not go
  // out on the line. Writing this bit alone also clears DTR and RTS.
  Out(port, kMcr, kMcrLoop);
  // While DLAB is set, the data and IER addresses reach the two halves of the divisor, which are
  // saved here and replaced by the test's own.
  Out(port, kLcr, kLcrDlab);
  const uint8_t divisorLow = In(port, kData);
  const uint8_t divisorHigh = In(port, kIer);
  Out(port, kData, 4);
  Out(port, kIer, 0);
  // Clears DLAB, so the data address carries data again, and selects 8 data bits so that the
  // patterns come back whole.
  Out(port, kLcr, 0x03);
  for (uint8_t probe : kPresenceBytes) {
    Out(port, kData, probe);
    m_.Delay(kPresenceWaitMs);
    // A failed test leaves the registers as the test set them.
    if (In(port, kData) != probe) return false;
  }
  // The divisor can only be restored with DLAB set, so the old LCR follows it. The MCR goes last,
  // ending loopback once the line settings are back.
  Out(port, kLcr, kLcrDlab);
  Out(port, kData, divisorLow);
  Out(port, kIer, divisorHigh);
  Out(port, kLcr, lcr);
  Out(port, kMcr, mcr);
  return true;
}

// --- open, settings, close -------------------------------------------------------

bool Async::OpenPort(int port, uint16_t rxSize, uint16_t txSize) {
  if (!Valid(port) || Channel(port).open) return false;
  // Held until the return, so the handler does not meet a port that is half set up.
  platform::InterruptsOff off(m_);
  Out(port, kIer, kIerAtOpen);
  // Clear whatever condition the UART still holds.
  In(port, kMsr);
  In(port, kLsr);
  In(port, kData);
  In(port, kIir);
  const int irq = Irq(port);
  // Ports can share an interrupt line. Only the first one opened hooks it; hooking again would
  // save this driver's own handler as the one to restore.
  if (!HandlerInstalled(irq)) {
    // The PC maps IRQ 0-7 to vectors 8-15, so IRQ 4 is vector 12.
    savedVectors_[irq] = m_.GetVector(irq + 8);
    m_.SetVector(irq + 8, [this] { HandleInterrupt(); });
    installed_[irq] = true;
    m_.bus.Out(platform::Pic8259::kMaskPort,
               static_cast<uint8_t>(m_.bus.In(platform::Pic8259::kMaskPort) & ~(1u << irq)));
  }
  PortChannel& ch = Channel(port);
  // A ring needs room for one byte at least.
  ch.rxSize = rxSize > 0 ? rxSize : 1;
  ch.txSize = txSize > 0 ? txSize : 1;
  ch.rxBuffer.assign(ch.rxSize, 0);
  ch.txBuffer.assign(ch.txSize, 0);
  // An index moves before its slot is used, so the first byte goes into slot 1, or slot 0 in a
  // ring of one byte.
  ch.rxHead = ch.rxTail = ch.txHead = ch.txTail = 0;
  ch.status = kRxEmpty | kTxEmpty;
  ch.xonChar = 17;
  ch.xoffChar = 19;
  ch.flowOptions = 0;
  ch.open = true;
  return true;
}

uint16_t Async::DivisorFor(int32_t baud) {
  // Clamping keeps a zero or negative rate out of the division and the result within 16 bits: 9600
  // gives 12, and 0 becomes 50 and gives 2304.
  if (baud < kMinBaud) baud = kMinBaud;
  if (baud > kMaxBaud) baud = kMaxBaud;
  return static_cast<uint16_t>(std::lround(static_cast<double>(kMaxBaud) / baud));
}

// Adds the three fields of the LCR: 8 data bits, no parity and 2 stop bits give 0 + 4 + 3 = 7; 8E1
// gives 24 + 0 + 3 = 27. Unknown parity letters mean none, data bits outside 5-8 mean 8, and any
// stop count but 2 means one.
uint8_t Async::LineControlFor(int dataBits, char parity, int stopBits) {
  uint8_t parityBits = 0;
  switch (std::toupper(static_cast<unsigned char>(parity))) {
    case 'O': parityBits = 8; break;
    case 'E': parityBits = 24; break;
    case 'M': parityBits = 40; break;
    case 'S': parityBits = 56; break;
    default: parityBits = 0; break;
  }
  const uint8_t stopBitsCode = stopBits == 2 ? 4 : 0;
  const uint8_t dataBitsCode = dataBits >= 5 && dataBits <= 8 ? static_cast<uint8_t>(dataBits - 5) : 3;
  return static_cast<uint8_t>(parityBits + stopBitsCode + dataBitsCode);
}

void Async::SetLineParameters(int port, int32_t baud, int dataBits, char parity, int stopBits) {
  if (!Valid(port) || !Channel(port).open) return;
  {
    platform::InterruptsOff off(m_);
    const uint16_t divisor = DivisorFor(baud);
    const uint8_t lcr = LineControlFor(dataBits, parity, stopBits);
    In(port, kLsr);
    In(port, kData);
    // With DLAB set, the next two writes load the divisor, so the interrupt enables from OpenPort
    // are not disturbed. For 50 baud, 2304 goes out as low byte 0 and high byte 9.
    Out(port, kLcr, static_cast<uint8_t>(lcr | kLcrDlab));
    Out(port, kData, static_cast<uint8_t>(divisor & 0xFF));
    Out(port, kIer, static_cast<uint8_t>(divisor >> 8));
    Out(port, kLcr, lcr);
    In(port, kMsr);
    In(port, kLsr);
    In(port, kData);
    In(port, kIir);
    // On a PC, OUT2 connects the UART's interrupt to the IRQ line, so received bytes reach the
    // handler from here on. The write also drops DTR and RTS; a caller that wants them up must
    // raise them afterwards.
    Out(port, kMcr, kMcrReady);
  }
  FlushPort(port, 'B');
}

void Async::ClosePort(int port) {
  if (!Valid(port)) return;
  platform::InterruptsOff off(m_);
  // The lines drop whether or not the port was open: every way out of the
  // program passes here.
  Out(port, kMcr, 0);
  Out(port, kIer, 0);
  PortChannel& ch = Channel(port);
  if (!ch.open) return;
  ch.open = false;
  const int irq = Irq(port);
  bool shared = false;
  for (int other = 1; other <= kPorts; ++other) {
    if (other != port && Channel(other).open && Irq(other) == irq) shared = true;
  }
  if (!shared && HandlerInstalled(irq)) {
    // Masked before the vector changes hands, so no interrupt from this line reaches the restored
    // handler in between.
    m_.bus.Out(platform::Pic8259::kMaskPort,
               static_cast<uint8_t>(m_.bus.In(platform::Pic8259::kMaskPort) | (1u << irq)));
    m_.SetVector(irq + 8, savedVectors_[irq]);
    savedVectors_[irq] = nullptr;
    installed_[irq] = false;
  }
  In(port, kMsr);
  In(port, kLsr);
  In(port, kData);
  In(port, kIir);
  ch.rxBuffer.clear();
  ch.rxBuffer.shrink_to_fit();
  ch.txBuffer.clear();
  ch.txBuffer.shrink_to_fit();
}

bool Async::IsOpen(int port) const {
  return Valid(port) && Channel(port).open;
}

uint8_t Async::Status(int port) const {
  return Valid(port) ? Channel(port).status : 0;
}

// --- rings -------------------------------------------------------------------------

void Async::FlushPort(int port, char which) {
  if (!Valid(port) || !Channel(port).open) return;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(which)));
  if (letter != 'I' && letter != 'O' && letter != 'B') return;
  platform::InterruptsOff off(m_);
  PortChannel& ch = Channel(port);
  if (letter == 'I' || letter == 'B') {
    ch.rxHead = ch.rxTail = 0;
    // Equal indices could mean empty or full, so the bits must be set along with them.
    ch.status = static_cast<uint8_t>((ch.status | kRxEmpty) & ~(kRxFull | kRxOverflow));
    In(port, kLsr);
    In(port, kMsr);
    In(port, kData);
    In(port, kIir);
  }
  if (letter == 'O' || letter == 'B') {
    ch.txHead = ch.txTail = 0;
    // A transmit interrupt that is still enabled finds kTxEmpty set, sends nothing and is switched
    // off by ServicePort.
    ch.status = static_cast<uint8_t>((ch.status | kTxEmpty) & ~(kTxFull | kTxOverflow));
    In(port, kIir);
    In(port, kMsr);
    In(port, kLsr);
  }
}

void Async::SendText(int port, std::string_view text) {
  if (!Valid(port) || !Channel(port).open) return;
  // Text beyond 255 bytes is dropped without notice.
  if (text.size() > 255) text = text.substr(0, 255);
  for (char c : text) PutByte(port, static_cast<uint8_t>(c));
}

void Async::PutByte(int port, uint8_t byte) {
  if (!Valid(port) || !Channel(port).open) return;
  PortChannel& ch = Channel(port);
  // The handler drains the ring while the machine idles.
  while ((ch.status & (kTxFull | kTxOverflow)) != 0) m_.WaitForDevice();
  platform::InterruptsOff off(m_);
  ch.txHead = static_cast<uint16_t>((ch.txHead + 1) % ch.txSize);
  ch.txBuffer[ch.txHead] = byte;
  if (ch.txHead == ch.txTail) ch.status |= kTxFull;
  if ((ch.status & (kHeldByCts | kHeldByXoff)) == 0) {
    // Cleared before the interrupt is enabled, because ServicePort sends only while this bit is
    // clear. Enabling it with an idle transmitter raises an interrupt at once, and that starts the
    // sending.
    ch.status &= static_cast<uint8_t>(~kTxEmpty);
    Out(port, kIer, static_cast<uint8_t>(In(port, kIer) | kIerThrEmpty));
  }
}

// Waits without a time limit until a byte arrives; call RxEmpty first to avoid that. The 0
// returned for a port that is not open looks the same as a received zero byte.
uint8_t Async::ReadByte(int port) {
  if (!Valid(port) || !Channel(port).open) return 0;
  PortChannel& ch = Channel(port);
  while ((ch.status & kRxEmpty) != 0) m_.WaitForDevice();
  platform::InterruptsOff off(m_);
  ch.rxTail = static_cast<uint16_t>((ch.rxTail + 1) % ch.rxSize);
  const uint8_t byte = ch.rxBuffer[ch.rxTail];
  ch.status &= static_cast<uint8_t>(~(kRxFull | kRxOverflow));
  if (ch.rxHead == ch.rxTail) ch.status |= kRxEmpty;
  return byte;
}

bool Async::RxEmpty(int port) {
  if (!Valid(port) || !Channel(port).open) return true;
  return (Channel(port).status & kRxEmpty) != 0;
}

// --- interrupt handler ---------------------------------------------------------------

void Async::PulseTransmitEnable(int port) {
  const uint8_t ier = In(port, kIer);
  Out(port, kIer, static_cast<uint8_t>(ier & ~kIerThrEmpty));
  Out(port, kIer, ier);
}

void Async::ServicePort(int port, uint8_t identification) {
  PortChannel& ch = Channel(port);
  switch (identification) {
    case 6:  // line status
      In(port, kLsr);
      PulseTransmitEnable(port);
      break;
    case 4: {  // received data; every byte value is data, the status block is binary
      // Read even when the ring is full, since the read is what clears the interrupt. In that case
      // the new byte is lost, the older ones are kept and kRxOverflow records it.
      const uint8_t byte = In(port, kData);
      ch.status &= static_cast<uint8_t>(~kRxEmpty);
      if ((ch.status & kRxFull) != 0) {
        ch.status |= kRxOverflow;
      } else {
        ch.rxHead = static_cast<uint16_t>((ch.rxHead + 1) % ch.rxSize);
        ch.rxBuffer[ch.rxHead] = byte;
        if (ch.rxHead == ch.rxTail) ch.status |= kRxFull;
      }
      PulseTransmitEnable(port);
      break;
    }
    case 2:  // transmitter empty
      if ((ch.status & kTxEmpty) == 0) {
        ch.txTail = static_cast<uint16_t>((ch.txTail + 1) % ch.txSize);
        Out(port, kData, ch.txBuffer[ch.txTail]);
        if (ch.txHead == ch.txTail) ch.status |= kTxEmpty;
      }
      // A slot is free now, which releases a PutByte waiting on these bits. The shared code below
      // then decides whether the transmit interrupt stays on.
      ch.status &= static_cast<uint8_t>(~(kTxFull | kTxOverflow));
      [[fallthrough]];
    case 0: {  // modem status
      In(port, kMsr);
      // The transmit interrupt stays on only while bytes wait.
      uint8_t ier = static_cast<uint8_t>(In(port, kIer) | kIerThrEmpty);
      Out(port, kIer, ier);
      if ((ch.status & (kTxEmpty | kHeldByCts | kHeldByXoff)) != 0) {
        Out(port, kIer, static_cast<uint8_t>(ier & ~kIerThrEmpty));
      }
      break;
    }
    default: break;
  }
}

void Async::HandleInterrupt() {
  // Serves one request, then looks again from port 1 until no open port has anything pending. The
  // 8259 on a PC reacts to edges, so a shared line left high by an unserved port would bring no
  // further interrupt.
  for (int services = 0; services < kMaxServicesPerInterrupt;) {
    bool handled = false;
    for (int port = 1; port <= kPorts && !handled; ++port) {
      if (!Channel(port).open) continue;
      const uint8_t iir = In(port, kIir);
      if ((iir & kIirNoInterrupt) != 0) continue;
      ServicePort(port, static_cast<uint8_t>(iir & kIirSource));
      handled = true;
      ++services;
    }
    if (!handled) break;
  }
  // Sent once, after all the servicing; until then the 8259 holds back further interrupts of this
  // level.
  m_.bus.Out(platform::Pic8259::kCommandPort, platform::Pic8259::kNonSpecificEoi);
}

}  // namespace keldra
