/*
 * Drives a Uart8250 through its port registers on a virtual clock and checks what reads back, what
 * reaches the line and when. Register writes go to the UART, the UART calls FakeLine, and the
 * tests inspect what FakeLine recorded or queue bytes in it for the UART to receive. Time stands
 * still until a test advances the clock, and moving the clock alone runs nothing, so At and AtUs
 * advance it first and then call Service.
 */
#include "platform/uart8250.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr uint16_t kBase = 0x3F8;
enum Reg : uint16_t { kData = 0, kIer, kIir, kLcr, kMcr, kLsr, kMsr, kScratch };

// The far end of the cable, scripted by the test.
class FakeLine final : public SerialLine {
 public:
  struct Sent {
    uint8_t byte;
    int64_t atUs;
  };
  std::vector<Sent> sent;
  std::deque<std::pair<int64_t, uint8_t>> incoming;  // (due in us, byte)
  std::vector<LineSettings> settings;
  std::vector<ModemOutputs> outputs;
  ModemInputs inputs;

  void Transmit(uint8_t byte, int64_t nowUs) override { sent.push_back({byte, nowUs}); }
  // Hands over at most one byte a call, and not before its due time. Only the front entry is
  // examined, so a test must queue bytes in order of time.
  bool Receive(uint8_t& byte, int64_t nowUs) override {
    if (incoming.empty() || incoming.front().first > nowUs) return false;
    byte = incoming.front().second;
    incoming.pop_front();
    return true;
  }
  void SetSettings(const LineSettings& s) override { settings.push_back(s); }
  void SetOutputs(const ModemOutputs& o, int64_t) override { outputs.push_back(o); }
  ModemInputs Inputs(int64_t) override { return inputs; }
  int64_t NextEventUs() const override { return incoming.empty() ? kNever : incoming.front().first; }
};

class UartTest : public ::testing::Test {
 protected:
  VirtualClock clock;
  FakeLine line;
  // Declared after clock and line because it is constructed from both; members are built in
  // declaration order and destroyed in reverse.
  Uart8250 uart{kBase, clock, &line};

  void Out(Reg reg, uint8_t value) { uart.Out(kBase + reg, value); }
  uint8_t In(Reg reg) { return uart.In(kBase + reg); }
  // What the machine does when it wakes: time moves, then the devices run.
  void At(int64_t ms) { AtUs(ms * 1000); }
  void AtUs(int64_t us) {
    clock.AdvanceToUs(us);
    uart.Service();
  }
  // While LCR bit 7 is set, offsets 0 and 1 reach the divisor instead of data and IER. A divisor
  // of 384 (0x180) goes out as 0x80, then 0x01. The lcr passed in must have bit 7 clear, or the
  // latch stays open.
  void Program(uint16_t divisor, uint8_t lcr) {
    Out(kLcr, 0x80);
    Out(kData, static_cast<uint8_t>(divisor & 0xFF));
    Out(kIer, static_cast<uint8_t>(divisor >> 8));
    Out(kLcr, lcr);
  }
  // Wire time of one byte in the current format.
  double ByteUs() const { return uart.Settings().ByteUs(); }
};

TEST_F(UartTest, DivisorLatchAndLcrReachTheLine) {
  struct Case {
    uint16_t divisor;
    uint8_t lcr;
    int baud, dataBits;
    char parity;
    int stopBits;
  };
  // Baud is 115200 / divisor, so 24 gives 4800. LCR bits 0-1 are the data bits less five, bit 2
  // asks for the longer stop, and bits 3-5 choose the parity: 0x1A is 2 + 5 = 7 data bits, one
  // stop bit and even parity.
  const Case cases[] = {
      {24, 0x07, 4800, 8, 'N', 2},  {12, 0x03, 9600, 8, 'N', 1}, {96, 0x1A, 1200, 7, 'E', 1},
      {1, 0x0B, 115200, 8, 'O', 1}, {384, 0x2B, 300, 8, 'M', 1}, {6, 0x3A, 19200, 7, 'S', 1},
      {2304, 0x00, 50, 5, 'N', 1},  {3, 0x0D, 38400, 6, 'O', 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.divisor);
    size_t before = line.settings.size();
    Program(c.divisor, c.lcr);
    ASSERT_EQ(line.settings.size(), before + 1) << "one change, applied once DLAB is clear";
    const LineSettings& s = line.settings.back();
    EXPECT_EQ(s.baud, c.baud);
    EXPECT_EQ(s.dataBits, c.dataBits);
    EXPECT_EQ(s.parity, c.parity);
    EXPECT_EQ(s.stopBits, c.stopBits);
    Out(kLcr, static_cast<uint8_t>(c.lcr | 0x80));
    EXPECT_EQ(In(kData) | In(kIer) << 8, c.divisor) << "divisor reads back";
    Out(kLcr, c.lcr);
  }
  // The first case is 8N2: one start, eight data and two stop bits make 11 bits, about 2.29 ms at
  // 4800 baud.
  EXPECT_DOUBLE_EQ(line.settings.front().ByteMs(), 1000.0 * 11 / 4800);
  size_t before = line.settings.size();
  Out(kLcr, 0x0D);
  EXPECT_EQ(line.settings.size(), before) << "rewriting the same format is no change";
}

TEST_F(UartTest, DlabSelectsDivisorOverDataAndIer) {
  Out(kIer, 0x05);
  Out(kScratch, 0x5A);
  // The high half of divisor 24 is 0, so a latch write leaking through to IER would wipe the 0x05
  // set above.
  Program(24, 0x07);
  EXPECT_EQ(In(kIer), 0x05);
  EXPECT_EQ(In(kScratch), 0x5A);
  EXPECT_TRUE(line.sent.empty()) << "divisor writes are not data";
  EXPECT_EQ(In(kLsr) & 0x60, 0x60);
}

// The driver's presence test, register access by register access.
TEST_F(UartTest, PresenceTestPassesInLoopback) {
  Out(kMcr, 0x0B);
  Program(24, 0x07);
  uint8_t savedMcr = In(kMcr), savedLcr = In(kLcr);
  Out(kMcr, 16);
  Out(kLcr, 128);
  uint8_t low = In(kData), high = In(kIer);
  // Divisor 4 is 28800 baud, where a 10-bit byte takes about 0.35 ms, so the 20 ms steps below
  // leave ample time for each pattern to come round.
  Out(kData, 4);
  Out(kIer, 0);
  Out(kLcr, 3);
  int64_t t = 0;
  for (uint8_t pattern : {uint8_t{0x0F}, uint8_t{0xF1}}) {
    Out(kData, pattern);
    t += 20;
    At(t);
    EXPECT_EQ(In(kData), pattern);
  }
  EXPECT_TRUE(line.sent.empty()) << "loopback keeps the bytes off the line";
  ASSERT_FALSE(line.outputs.empty());
  const ModemOutputs& seen = line.outputs.back();
  EXPECT_FALSE(seen.dtr || seen.rts || seen.out1 || seen.out2) << "line sees outputs inactive";
  // The latch has to be open before the saved divisor goes back; restoring LCR then closes it, and
  // MCR comes last to end loopback.
  Out(kLcr, 128);
  Out(kData, low);
  Out(kIer, high);
  Out(kLcr, savedLcr);
  Out(kMcr, savedMcr);
  EXPECT_EQ(uart.Settings().baud, 4800);
  EXPECT_TRUE(line.outputs.back().dtr && line.outputs.back().rts && line.outputs.back().out2);
}

TEST_F(UartTest, LoopbackOverrunKeepsTheNewestByte) {
  Out(kMcr, 0x10);
  Program(4, 0x03);
  Out(kData, 1);
  // The first byte is already in the shift register, so this one waits in THR. Both come round
  // within 10 ms, and the second replaces the first, still unread.
  Out(kData, 2);
  At(10);
  uint8_t lsr = In(kLsr);
  EXPECT_EQ(lsr & 0x03, 0x03) << "data ready and overrun";
  EXPECT_EQ(In(kLsr) & 0x02, 0) << "reading LSR clears overrun";
  EXPECT_EQ(In(kData), 2);
  EXPECT_EQ(In(kLsr) & 0x01, 0);
}

TEST_F(UartTest, LoopbackWiresMcrOutputsToMsr) {
  struct Case {
    uint8_t mcrBit, msrLine, msrDeltaOn, msrDeltaOff;
  };
  // RI reports only its trailing edge.
  const Case cases[] = {
      {0x01, 0x20, 0x02, 0x02},
      {0x02, 0x10, 0x01, 0x01},
      {0x04, 0x40, 0x00, 0x04},
      {0x08, 0x80, 0x08, 0x08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mcrBit);
    Out(kMcr, 0x10);
    // Discards the deltas left by the MCR write above, so that the next read shows this case
    // alone.
    In(kMsr);
    Out(kMcr, static_cast<uint8_t>(0x10 | c.mcrBit));
    EXPECT_EQ(In(kMsr), c.msrLine | c.msrDeltaOn);
    EXPECT_EQ(In(kMsr), c.msrLine) << "reading MSR clears the deltas";
    Out(kMcr, 0x10);
    EXPECT_EQ(In(kMsr), c.msrDeltaOff);
  }
}

TEST_F(UartTest, ModemLinesFollowTheLineOutsideLoopback) {
  line.inputs.cts = true;
  At(1);
  EXPECT_EQ(In(kMsr), 0x11);
  EXPECT_EQ(In(kMsr), 0x10);
  line.inputs = {false, true, false, true};
  // 0xAB is DCD (0x80) and DSR (0x20) high, plus deltas for DCD (0x08), DSR (0x02) and CTS (0x01).
  // No Service runs in between: the MSR read itself picks up the new inputs.
  EXPECT_EQ(In(kMsr), 0xAB) << "CTS dropped, DSR and DCD rose";

  Out(kMcr, 0x03);
  ASSERT_FALSE(line.outputs.empty());
  EXPECT_TRUE(line.outputs.back().dtr);
  EXPECT_TRUE(line.outputs.back().rts);
  size_t calls = line.outputs.size();
  Out(kMcr, 0x03);
  EXPECT_EQ(line.outputs.size(), calls) << "no change, no call";
  EXPECT_TRUE(uart.Outputs().rts);
}

// Every source at once in loopback; each is reported in turn as the one
// above it is cleared the way the driver clears it.
TEST_F(UartTest, InterruptIdentificationFollowsPriority) {
  Out(kMcr, 0x10);
  Program(4, 0x03);
  Out(kIer, 0x0F);
  Out(kData, 1);
  Out(kData, 2);
  // By now both bytes have looped back unread, leaving overrun, data ready and THR empty pending
  // together.
  At(10);
  Out(kMcr, 0x12);  // RTS -> CTS: a modem status change
  EXPECT_EQ(In(kIir), 6);
  EXPECT_EQ(In(kIir), 6) << "reading IIR does not clear line status";
  In(kLsr);
  EXPECT_EQ(In(kIir), 4);
  In(kData);
  EXPECT_EQ(In(kIir), 2);
  EXPECT_EQ(In(kIir), 0) << "THR empty is cleared by the IIR read that reports it";
  In(kMsr);
  EXPECT_EQ(In(kIir), 1);
}

TEST_F(UartTest, ThrEmptyInterruptOnEnableAndAfterEachMove) {
  Program(24, 0x07);
  EXPECT_EQ(In(kIir), 1);
  Out(kIer, 0x02);
  EXPECT_EQ(In(kIir), 2) << "enabling with THR empty raises it";
  EXPECT_EQ(In(kIir), 1);
  Out(kIer, 0x02);
  EXPECT_EQ(In(kIir), 1) << "only a newly enabled bit raises it";
  Out(kIer, 0x00);
  Out(kIer, 0x02);
  EXPECT_EQ(In(kIir), 2) << "the driver's IER bounce re-raises it";

  Out(kData, 'A');
  EXPECT_EQ(In(kLsr) & 0x60, 0x20) << "straight to the shift register";
  EXPECT_EQ(In(kIir), 2);
  Out(kData, 'B');
  EXPECT_EQ(In(kLsr) & 0x60, 0x00);
  EXPECT_EQ(In(kIir), 1) << "writing THR clears it";
  // Steps to the moment A has left the shift register, which frees it for B and empties THR.
  AtUs(uart.NextDueUs());
  EXPECT_EQ(line.sent.size(), 1u);
  EXPECT_EQ(In(kLsr) & 0x60, 0x20);
  EXPECT_EQ(In(kIir), 2) << "raised again when B moves on";
  AtUs(uart.NextDueUs());
  EXPECT_EQ(In(kLsr) & 0x60, 0x60);
  EXPECT_EQ(In(kIir), 1) << "the last byte leaving raises nothing new";
}

TEST_F(UartTest, Out2GatesTheIrqLine) {
  Out(kIer, 0x02);
  EXPECT_FALSE(uart.IrqLevel());
  Out(kMcr, 0x08);
  EXPECT_TRUE(uart.IrqLevel());
  Out(kMcr, 0x18);
  EXPECT_FALSE(uart.IrqLevel()) << "loopback holds OUT2 inactive";
  Out(kMcr, 0x0B);
  EXPECT_TRUE(uart.IrqLevel());
  // This read takes away the THR empty interrupt, the only one enabled, so the line drops although
  // OUT2 stays on.
  In(kIir);
  EXPECT_FALSE(uart.IrqLevel());
}

TEST_F(UartTest, BytesLeaveTheLineAtTheWireRate) {
  Program(24, 0x07);  // 4800 8N2: 2.29 ms a byte
  Out(kData, 'A');
  Out(kData, 'B');
  // One byte is 2291.67 us, rounded up to 2292; two are 4583.33 us, rounded up to 4584.
  EXPECT_EQ(uart.NextDueUs(), static_cast<int64_t>(std::ceil(ByteUs())));
  AtUs(uart.NextDueUs() - 1);
  EXPECT_TRUE(line.sent.empty());
  AtUs(uart.NextDueUs());
  AtUs(uart.NextDueUs());
  ASSERT_EQ(line.sent.size(), 2u);
  EXPECT_EQ(line.sent[0].byte, 'A');
  EXPECT_EQ(line.sent[0].atUs, static_cast<int64_t>(std::ceil(ByteUs())));
  EXPECT_EQ(line.sent[1].byte, 'B');
  EXPECT_EQ(line.sent[1].atUs, static_cast<int64_t>(std::ceil(2 * ByteUs())))
      << "B follows A without a gap and without rounding drift";
  EXPECT_EQ(uart.NextDueUs(), SerialLine::kNever);

  // A byte written into an idle transmitter starts when it is written, even
  // if nobody serviced the UART since the last one left.
  Out(kData, 'C');
  // Moves the clock without Service, so C is still unsent when D is written and that write has to
  // finish it first.
  clock.AdvanceTo(100);
  Out(kData, 'D');
  ASSERT_EQ(line.sent.size(), 3u);
  // C was due after about 6.9 ms, but the line is given the time at which the UART caught up.
  EXPECT_EQ(line.sent[2].atUs, 100000);
  EXPECT_EQ(uart.NextDueUs(), static_cast<int64_t>(std::ceil(100000 + ByteUs())));
}

TEST_F(UartTest, LateServiceStillChainsBytes) {
  Program(24, 0x07);
  Out(kData, 'A');
  Out(kData, 'B');
  // Both bytes need under 5 ms, so this single Service call has to send A, load B and send that
  // too.
  At(50);
  ASSERT_EQ(line.sent.size(), 2u);
  EXPECT_EQ(In(kLsr) & 0x60, 0x60);
}

TEST_F(UartTest, ReceivedBytesArePulledOneAtATime) {
  line.incoming = {{0, 'x'}, {0, 'y'}, {40000, 'z'}};
  Out(kIer, 0x01);
  Out(kMcr, 0x08);
  EXPECT_EQ(uart.NextDueUs(), 0);
  At(0);
  // The second call finds RBR still full with x and must leave y queued on the line; this is why
  // received bytes cannot overrun.
  At(0);
  EXPECT_EQ(line.incoming.size(), 2u) << "Service at the same time takes nothing more";
  EXPECT_TRUE(uart.DataReady());
  EXPECT_TRUE(uart.IrqLevel());
  EXPECT_EQ(In(kIir), 4);
  EXPECT_EQ(uart.NextDueUs(), SerialLine::kNever) << "a full RBR does not ask the line";
  EXPECT_EQ(In(kData), 'x');
  EXPECT_FALSE(uart.IrqLevel());
  EXPECT_EQ(In(kIir), 1);
  EXPECT_EQ(uart.NextDueUs(), 0);
  At(0);
  EXPECT_EQ(In(kData), 'y');
  // With RBR empty again, the next due time is that of the line's next byte.
  EXPECT_EQ(uart.NextDueUs(), 40000);
  AtUs(39999);
  EXPECT_FALSE(uart.DataReady());
  At(40);
  EXPECT_EQ(In(kLsr) & 0x03, 0x01) << "no overrun from the line";
  EXPECT_EQ(In(kData), 'z');
}

}  // namespace
}  // namespace platform
