/*
 * Sends each port access to the device whose range holds the port, then runs the afterAccess hook.
 */
#include "platform/iobus.h"

#include <algorithm>

namespace platform {

void IoBus::Map(uint16_t first, uint16_t count, IoDevice* device) {
  // Where ranges overlap, the one mapped first wins. The bus does not own the pointer: Unmap the
  // device before destroying it.
  ranges_.push_back({first, count, device});
}

void IoBus::Unmap(IoDevice* device) {
  std::erase_if(ranges_, [device](const Range& range) { return range.device == device; });
}

IoDevice* IoBus::Find(uint16_t port) const {
  for (const Range& range : ranges_) {
    if (port >= range.first && port - range.first < range.count) return range.device;
  }
  return nullptr;
}

uint8_t IoBus::In(uint16_t port) {
  IoDevice* device = Find(port);
  // Nobody drives the data bus: it floats high.
  uint8_t value = device ? device->In(port) : 0xFF;
  // An empty hook is skipped, since calling it would throw.
  if (afterAccess) afterAccess();
  return value;
}

void IoBus::Out(uint16_t port, uint8_t value) {
  if (IoDevice* device = Find(port)) device->Out(port, value);
  if (afterAccess) afterAccess();
}

}  // namespace platform
