#include "platform/pic8259.h"

namespace platform {

namespace {}  // namespace

uint8_t Pic8259::In(uint16_t port) {
  // The command port reads back the in-service register.
  return port == kMaskPort ? mask_ : inService_;
}

void Pic8259::Out(uint16_t port, uint8_t value) {
  if (port == kMaskPort) {
    mask_ = value;
    return;
  }
  if (value == kNonSpecificEoi) {
    // Ends the highest-priority interrupt in service: the one the handler
    // that writes it is serving.
    inService_ &= static_cast<uint8_t>(inService_ - 1);
  }
}

int Pic8259::Pending(uint8_t levels) const {
  uint8_t requests = levels & static_cast<uint8_t>(~mask_);
  for (int irq = 0; irq < 8; ++irq) {
    uint8_t bit = static_cast<uint8_t>(1u << irq);
    if (inService_ & bit) return -1;  // blocks itself and every lower line
    if (requests & bit) return irq;
  }
  return -1;
}

}  // namespace platform
