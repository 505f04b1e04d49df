/*
 * Checks port routing on an IoBus with two recording devices: range edges, unclaimed ports, the
 * access hook and unmapping.
 */
#include "platform/iobus.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

class RecordingDevice final : public IoDevice {
 public:
  std::vector<uint16_t> reads;
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  uint8_t In(uint16_t port) override {
    reads.push_back(port);
    // The answer is at most 0F, so it cannot be mistaken for the floating FF; port 3F8 gives 08.
    return static_cast<uint8_t>(port & 0x0F);
  }
  void Out(uint16_t port, uint8_t value) override { writes.push_back({port, value}); }
};

TEST(IoBusTest, MappedRangesReachTheirDeviceAndTheRestFloatsHigh) {
  IoBus bus;
  RecordingDevice com1, com2;
  int accesses = 0;
  bus.afterAccess = [&accesses] { ++accesses; };
  bus.Map(0x3F8, 8, &com1);
  bus.Map(0x2F8, 8, &com2);

  EXPECT_EQ(bus.In(0x3F8), 0x08);
  EXPECT_EQ(bus.In(0x3FF), 0x0F);
  EXPECT_EQ(bus.In(0x400), 0xFF) << "one past the range";
  EXPECT_EQ(bus.In(0x3F7), 0xFF);
  bus.Out(0x2FC, 0x0B);
  bus.Out(0x3E8, 0x0F);  // COM3 not fitted: ignored
  EXPECT_EQ(com1.reads, (std::vector<uint16_t>{0x3F8, 0x3FF}));
  ASSERT_EQ(com2.writes.size(), 1u);
  EXPECT_EQ(com2.writes[0].first, 0x2FC);
  // Four reads and two writes so far; three of the six reached no device.
  EXPECT_EQ(accesses, 6) << "after every access, claimed or not";

  bus.Unmap(&com1);
  EXPECT_EQ(bus.In(0x3F8), 0xFF);
  // The other device still answers: Unmap drops only the ranges of the device it is given.
  EXPECT_EQ(bus.In(0x2F8), 0x08);
}

}  // namespace
}  // namespace platform
