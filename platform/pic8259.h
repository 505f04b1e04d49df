// The master 8259 interrupt controller at ports 20 and 21 hex.
//
//   21h  IMR: bit n set masks IRQ n
//   20h  OCW2: 20h is the non-specific end of interrupt
//
// Lines are sampled as levels when the machine checks for interrupts; IRQ 0
// has the highest priority. A line in service blocks itself and lower lines
// until its end of interrupt. Not emulated: ICW programming, the slave
// controller, specific EOI, rotation.
#pragma once

#include <cstdint>

#include "platform/iobus.h"

namespace platform {

class Pic8259 final : public IoDevice {
 public:
  static constexpr uint16_t kCommandPort = 0x20;
  static constexpr uint16_t kMaskPort = 0x21;
  static constexpr uint8_t kNonSpecificEoi = 0x20;  // written to kCommandPort

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // The highest-priority line that is raised in levels, unmasked and not
  // blocked by a line in service; -1 when none.
  int Pending(uint8_t levels) const;
  void Acknowledge(int irq) { inService_ |= static_cast<uint8_t>(1u << irq); }
  uint8_t mask() const { return mask_; }
  uint8_t inService() const { return inService_; }

 private:
  uint8_t mask_ = 0xB8;  // as the BIOS leaves it: timer, keyboard, cascade, IRQ 6 open
  uint8_t inService_ = 0;
};

}  // namespace platform
