// Async: the interrupt-driven driver for COM1-COM4, written against the
// 8250 registers and the 8259 like the PC driver it is. Per port a receive
// ring filled by the interrupt handler and a transmit ring drained by it.
//
//   base+0 data / divisor low   base+1 IER / divisor high   base+2 IIR
//   base+3 LCR   base+4 MCR (1 DTR, 2 RTS, 4 OUT1, 8 OUT2, 16 loop)
//   base+5 LSR   base+6 MSR (16 CTS)      8259: 20h EOI, 21h mask
//
// A ring's head is the index last written, its tail the index last read;
// head equal to tail is empty or full, and the status bits tell which, so a
// ring of n bytes holds n bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace keldra {

class Async {
 public:
  // The machine's COM ports; their addresses and interrupt lines are the
  // machine's port table.
  static constexpr int kPorts = platform::Machine::kComPorts;

  // status bits
  static constexpr uint8_t kRxEmpty = 1, kRxFull = 2, kTxEmpty = 4, kTxFull = 8, kRxOverflow = 16,
                           kTxOverflow = 32, kHeldByCts = 64, kHeldByXoff = 128;

  explicit Async(platform::Machine& machine);
  // A driver that goes away closes what it opened, so no handler of it stays
  // on a vector and no line stays up.
  ~Async();
  Async(const Async&) = delete;
  Async& operator=(const Async&) = delete;

  // Marks every port closed and drops its modem lines; writes "Async".
  void Start();

  // Modem lines and CTS work on any valid port, open or not.
  void SetDtr(int port, bool on);
  void SetRts(int port, bool on);
  void SetOut1(int port, bool on);
  void SetOut2(int port, bool on);
  // RTS and DTR as the port's MCR has them now.
  bool RtsOn(int port);
  bool DtrOn(int port);
  bool CtsHigh(int port);
  // Loopback test of the UART; works on closed ports.
  bool PortPresent(int port);
  bool OpenPort(int port, uint16_t rxSize, uint16_t txSize);
  void SetLineParameters(int port, int32_t baud, int dataBits, char parity, int stopBits);
  // which: I receive ring, O transmit ring, B both (either case).
  void FlushPort(int port, char which);
  void SendText(int port, std::string_view text);
  void PutByte(int port, uint8_t byte);
  uint8_t ReadByte(int port);
  // True while nothing waits in the receive ring; a port that is not open
  // has nothing to read.
  bool RxEmpty(int port);
  // Drops DTR, RTS and OUT2 even on a port that is not open.
  void ClosePort(int port);
  bool IsOpen(int port) const;
  uint8_t Status(int port) const;

  // The divisor that SetLineParameters programs for a baud rate (clamped
  // to 50 ... 115 200).
  static uint16_t DivisorFor(int32_t baud);
  // The line control value for data bits, parity letter and stop bits.
  static uint8_t LineControlFor(int dataBits, char parity, int stopBits);

 private:
  struct PortChannel {
    bool open = false;
    std::vector<uint8_t> rxBuffer, txBuffer;
    uint16_t rxSize = 0, txSize = 0;
    uint16_t rxHead = 0, txHead = 0, rxTail = 0, txTail = 0;
    uint8_t status = kRxEmpty | kTxEmpty;
    uint8_t xonChar = 17, xoffChar = 19;
    uint8_t flowOptions = 0;
  };
  static bool Valid(int port) { return port >= 1 && port <= kPorts; }
  static uint16_t Base(int port) { return platform::Machine::kComBase[port - 1]; }
  static int Irq(int port) { return platform::Machine::kComIrq[port - 1]; }
  PortChannel& Channel(int port) { return ports_[port - 1]; }
  const PortChannel& Channel(int port) const { return ports_[port - 1]; }
  uint8_t In(int port, int reg);
  void Out(int port, int reg, uint8_t value);
  void SetModemBit(int port, uint8_t bit, bool on);
  void HandleInterrupt();
  void ServicePort(int port, uint8_t identification);
  // Rewrites IER with the transmit interrupt off and then as it was, so a
  // still-pending condition raises the interrupt line afresh.
  void PulseTransmitEnable(int port);
  bool HandlerInstalled(int irq) const { return installed_[irq]; }

  platform::Machine& m_;
  std::array<PortChannel, kPorts> ports_{};
  std::array<platform::InterruptHandler, 16> savedVectors_{};
  std::array<bool, 16> installed_{};
};

}  // namespace keldra
