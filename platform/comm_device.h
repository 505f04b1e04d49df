// The serial communications device of the listing manager and the menu
// controller: a COM port opened by a settings string such as
//
//   "COM1:4800,N,8,2,RS"    port, speed, parity, data bits, stop bits,
//   "COM1:4800,N,8,2,DS0"   then options: RS (RTS not raised), CSn, DSn,
//                           CDn (handshake waits in ms), LF, PE, BIN, ASC
//
// It programs the port's UART through the machine's I/O ports, takes
// received bytes in its interrupt handler into a buffer of its own and
// keeps them until they are read; written bytes go out as they are.
//
// RTS keys the FT-980's transmitter, so the device never raises it, with or
// without RS; DTR is raised while the device is open. Writes never wait for
// CTS, DSR or DCD: CTS carries the AGC interface's signal, not a handshake.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace platform {

struct CommSettings {
  int com = 1;
  int baud = 300;
  char parity = 'E';  // N E O M S
  int dataBits = 7;
  int stopBits = 1;
  bool suppressRts = false;  // RS
};

// False with a reason for the operator when the string is not a settings
// string this device takes.
bool ParseCommSettings(std::string_view text, CommSettings& settings, std::string& error);

class CommDevice {
 public:
  static constexpr size_t kBufferSize = 512;

  explicit CommDevice(Machine& machine) : machine_(machine) {}
  ~CommDevice() { Close(); }
  CommDevice(const CommDevice&) = delete;
  CommDevice& operator=(const CommDevice&) = delete;

  // False with a reason when the settings are bad or the port has no UART
  // ("Device unavailable"). An open device is closed first.
  bool Open(std::string_view settings, std::string& error);
  // Lines low, interrupts off, vector and interrupt mask as they were.
  void Close();
  bool IsOpen() const { return open_; }
  const CommSettings& settings() const { return settings_; }

  // Each byte goes into the UART as soon as its transmitter can take it;
  // to a host device the bytes of one call go in one write.
  void Write(std::string_view bytes);
  // The program will not read before count more bytes can have come: the
  // machine need not wake for each of them. The wire is the same.
  void Expect(size_t count);
  // Waits until every written byte has left the UART, as closing a
  // communications file does: a program that ends at once afterwards would
  // otherwise cut off its last bytes.
  void Drain();
  // Received bytes waiting to be read (after servicing the machine).
  size_t Waiting();
  // The oldest waiting byte; false when none waits.
  bool Read(uint8_t& byte);
  // Bytes lost because the buffer was full.
  size_t overflows() const { return overflows_; }

 private:
  uint16_t Port(int reg) const { return static_cast<uint16_t>(base_ + reg); }
  void HandleInterrupt();

  Machine& machine_;
  CommSettings settings_;
  bool open_ = false;
  uint16_t base_ = 0;
  int irq_ = 0;
  InterruptHandler savedVector_;
  bool irqWasMasked_ = true;
  std::array<uint8_t, kBufferSize> buffer_{};
  size_t head_ = 0;
  size_t count_ = 0;
  size_t overflows_ = 0;
};

}  // namespace platform
