#include "platform/pic8259.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Pic8259Test, MaskPortReadsBackWhatWasWritten) {
  Pic8259 pic;
  EXPECT_EQ(pic.In(Pic8259::kMaskPort), 0xB8) << "as the BIOS leaves it";
  pic.Out(Pic8259::kMaskPort, 0xA7);
  EXPECT_EQ(pic.In(Pic8259::kMaskPort), 0xA7);
  EXPECT_EQ(pic.mask(), 0xA7);
}

TEST(Pic8259Test, PendingPicksTheHighestUnmaskedUnblockedLine) {
  struct Case {
    uint8_t mask, inService, levels;
    int expected;
  };
  const Case cases[] = {
      {0xFF, 0x00, 0x18, -1},  // all masked
      {0xE7, 0x00, 0x18, 3},   // IRQ 3 before IRQ 4
      {0xF7, 0x00, 0x18, 3},   // IRQ 4 masked
      {0xEF, 0x00, 0x18, 4},   // IRQ 3 masked
      {0xE7, 0x00, 0x00, -1},  // nothing raised
      {0xE7, 0x08, 0x18, -1},  // IRQ 3 in service blocks itself and IRQ 4
      {0xE7, 0x10, 0x18, 3},   // a higher line interrupts IRQ 4's handler
      {0xE6, 0x10, 0x11, 0},   // so does the timer
      {0xE7, 0x01, 0x18, -1},  // nothing gets past the timer in service
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << int{c.mask} << " isr " << int{c.inService} << " levels "
                                    << int{c.levels});
    Pic8259 pic;
    pic.Out(Pic8259::kMaskPort, c.mask);
    for (int irq = 0; irq < 8; ++irq) {
      if (c.inService & (1 << irq)) pic.Acknowledge(irq);
    }
    EXPECT_EQ(pic.Pending(c.levels), c.expected);
  }
}

TEST(Pic8259Test, EndOfInterruptClearsTheHighestInService) {
  Pic8259 pic;
  pic.Out(Pic8259::kMaskPort, 0xE6);
  pic.Acknowledge(4);
  pic.Acknowledge(0);  // the timer interrupted IRQ 4's handler
  EXPECT_EQ(pic.In(Pic8259::kCommandPort), 0x11);
  EXPECT_EQ(pic.Pending(0x18), -1);
  pic.Out(Pic8259::kCommandPort, 0x20);
  EXPECT_EQ(pic.inService(), 0x10) << "the timer's handler ended first";
  EXPECT_EQ(pic.Pending(0x18), 3) << "IRQ 3 outranks IRQ 4 in service";
  EXPECT_EQ(pic.Pending(0x10), -1);
  pic.Out(Pic8259::kCommandPort, 0x20);
  EXPECT_EQ(pic.inService(), 0x00);
  EXPECT_EQ(pic.Pending(0x10), 4);
  pic.Out(Pic8259::kCommandPort, 0x20);
  EXPECT_EQ(pic.inService(), 0x00) << "an EOI with nothing in service does nothing";
}

}  // namespace
}  // namespace platform
