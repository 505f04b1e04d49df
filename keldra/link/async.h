// Async: the interrupt-driven driver for COM1-COM4, written against the
// 8250 registers and the 8259 like the PC driver it is. Per port a receive
// ring filled by the interrupt handler and a transmit ring drained by it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace keldra {

class Async {
 public:
  static constexpr int kPorts = 4;
  static constexpr std::array<uint16_t, kPorts> kBase = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
  static constexpr std::array<int, kPorts> kIrq = {4, 3, 4, 3};

  // status bits
  static constexpr uint8_t kRxEmpty = 1, kRxFull = 2, kTxEmpty = 4, kTxFull = 8,
                           kRxOverflow = 16, kTxOverflow = 32, kHeldByCts = 64,
                           kHeldByXoff = 128;

  explicit Async(platform::Machine& machine);
  // Marks every port closed and drops its modem lines; writes "Async".
  void Start();

  void SetDtr(int port, bool on);
  void SetRts(int port, bool on);
  void SetOut1(int port, bool on);
  void SetOut2(int port, bool on);
  bool CtsHigh(int port);
  bool PortPresent(int port);
  bool OpenPort(int port, uint16_t rxSize, uint16_t txSize);
  void SetLineParameters(int port, int32_t baud, int dataBits, char parity, int stopBits);
  void FlushPort(int port, char which);
  void SendText(int port, std::string_view text);
  void PutByte(int port, uint8_t byte);
  uint8_t ReadByte(int port);
  bool RxEmpty(int port);
  void ClosePort(int port);
  bool IsOpen(int port) const;
  uint8_t Status(int port) const;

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
  void SetModemBit(int port, uint8_t bit, bool on);
  void HandleInterrupt();
  bool HandlerInstalled(int irq) const;

  platform::Machine& m_;
  std::array<PortChannel, kPorts> ports_{};
  std::array<platform::InterruptHandler, 16> savedVectors_{};
  std::array<bool, 16> installed_{};
};

}  // namespace keldra
