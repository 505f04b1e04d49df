// The PC's I/O port space. Devices claim port ranges; a port nobody claims
// reads FF and ignores writes, as on a PC without that card.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class IoDevice {
 public:
  virtual ~IoDevice() = default;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
};

class IoBus {
 public:
  void Map(uint16_t first, uint16_t count, IoDevice* device);
  void Unmap(IoDevice* device);
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  // Runs after every access: the machine checks for interrupts there.
  std::function<void()> afterAccess;

 private:
  struct Range {
    uint16_t first;
    uint16_t count;
    IoDevice* device;
  };
  IoDevice* Find(uint16_t port) const;
  std::vector<Range> ranges_;
};

}  // namespace platform
