// The serial driver against the emulated UARTs and 8259: rings, flushing,
// line settings, the presence test and the shared interrupt lines.
#include "keldra/link/async.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

// A cable end the test holds: bytes queued here arrive at once, bytes the
// UART sends are kept, and the modem lines are visible.
class TestLine final : public platform::SerialLine {
 public:
  void Transmit(uint8_t byte, int64_t) override { sent.push_back(byte); }
  bool Receive(uint8_t& byte, int64_t) override {
    // False tells the UART that no byte has arrived; the byte argument is then left unset.
    if (incoming.empty()) return false;
    byte = incoming.front();
    incoming.pop_front();
    return true;
  }
  void SetSettings(const platform::LineSettings& s) override { settings = s; }
  void SetOutputs(const platform::ModemOutputs& o, int64_t) override { outputs = o; }
  platform::ModemInputs Inputs(int64_t) override { return inputs; }
  // Time 0 is already past, so queued bytes are due at once and are not paced by the baud rate.
  int64_t NextEventUs() const override { return incoming.empty() ? kNever : 0; }

  std::deque<uint8_t> incoming;
  std::vector<uint8_t> sent;
  platform::LineSettings settings;
  platform::ModemOutputs outputs;
  platform::ModemInputs inputs;
};

class AsyncTest : public ::testing::Test {
 protected:
  AsyncTest() : machine(std::make_unique<platform::VirtualClock>(), true, host), async(machine) {}

  TestLine& Attach(int com) {
    auto line = std::make_unique<TestLine>();
    // The reference is taken before ownership moves to the machine, so a test can go on feeding
    // and inspecting the line.
    TestLine& ref = *line;
    machine.AttachSerial(com, std::move(line));
    return ref;
  }
  // A failed ASSERT here ends only this helper, not the calling test. The settings give 11 bits
  // per byte, about 2.3 ms at 4800 baud, which the delays in the tests allow for.
  void OpenReady(int port) {
    ASSERT_TRUE(async.OpenPort(port, 148, 5));
    async.SetLineParameters(port, 4800, 8, 'N', 2);
  }

  // Declaration order matters: the machine is built with host, and async with the machine.
  // Destruction runs in reverse, so the driver closes its ports while the machine still exists.
  testing_session::ScriptHost host;
  platform::Machine machine;
  Async async;
};

TEST_F(AsyncTest, StartDropsEveryLineAndSaysAsync) {
  TestLine& line = Attach(1);
  // 0x3FC is COM1's MCR, base 0x3F8 + 4, and 0x0B raises DTR, RTS and OUT2. Writing to the bus
  // directly keeps the setup independent of the driver's own methods.
  machine.bus.Out(0x3FC, 0x0B);
  ASSERT_TRUE(line.outputs.dtr && line.outputs.rts);
  async.Start();
  EXPECT_FALSE(line.outputs.dtr || line.outputs.rts || line.outputs.out1 || line.outputs.out2);
  std::string row;
  for (int c = 1; c <= 5; ++c) row += static_cast<char>(machine.video.Get(c, 1).ch);
  EXPECT_EQ(row, "Async");
  // The line end after the word moves the cursor from row 1 to row 2.
  EXPECT_EQ(machine.video.cursorRow, 2);
  for (int port = 1; port <= 4; ++port) EXPECT_EQ(async.Status(port), Async::kRxEmpty | Async::kTxEmpty);
}

TEST_F(AsyncTest, ReceiveRingHolds148BytesAndLosesThe149th) {
  TestLine& line = Attach(1);
  OpenReady(1);
  // Bytes 0 to 147 carry their own index and the last one is 0xEE, so a newcomer that displaced a
  // stored byte would show up in the reads below.
  for (int i = 0; i < 149; ++i) line.incoming.push_back(static_cast<uint8_t>(i == 148 ? 0xEE : i));
  machine.Delay(10);
  // The line is drained although the ring filled up: the handler takes the 149th byte from the
  // UART and drops it.
  ASSERT_TRUE(line.incoming.empty());
  EXPECT_EQ(async.Status(1) & (Async::kRxFull | Async::kRxOverflow | Async::kRxEmpty),
            Async::kRxFull | Async::kRxOverflow);
  for (int i = 0; i < 148; ++i) {
    ASSERT_FALSE(async.RxEmpty(1)) << i;
    EXPECT_EQ(async.ReadByte(1), i);
    // The first read already clears the overflow bit together with full, so a caller that wants to
    // know of a loss must look at Status before reading.
    EXPECT_EQ(async.Status(1) & (Async::kRxFull | Async::kRxOverflow), 0);
  }
  EXPECT_TRUE(async.RxEmpty(1));
}

TEST_F(AsyncTest, BinaryBytesIncludingXonXoffAreData) {
  TestLine& line = Attach(1);
  OpenReady(1);
  // 17 and 19 are the values OpenPort stores as xonChar and xoffChar, yet the handler stores them
  // like other bytes. The 0 is real data here, not the result for a closed port.
  line.incoming = {17, 19, 0, 255};
  machine.Delay(10);
  for (uint8_t expected : {17, 19, 0, 255}) EXPECT_EQ(async.ReadByte(1), expected);
}

TEST_F(AsyncTest, SendTextLeavesInOrderThroughTheInterrupt) {
  TestLine& line = Attach(1);
  OpenReady(1);
  // The explicit length of 7 is needed because the text holds zero bytes; without it the string
  // would end after the first byte.
  async.SendText(1, std::string("\x01\x00\x00\x00\x0B\x05\x06", 7));  // more than the 5-byte ring
  // Seven bytes take about 16 ms at this setting, well within the wait.
  machine.Delay(50);
  EXPECT_EQ(line.sent, (std::vector<uint8_t>{1, 0, 0, 0, 11, 5, 6}));
  EXPECT_TRUE(async.Status(1) & Async::kTxEmpty);
}

TEST_F(AsyncTest, FlushPortLettersInEitherCase) {
  struct Case {
    char which;
    bool receiveFlushed;
    bool transmitFlushed;
  };
  // 'X' stands for an unknown letter, for which FlushPort returns before it touches a ring or
  // register.
  const Case cases[] = {{'I', true, false}, {'i', true, false}, {'O', false, true}, {'o', false, true},
                        {'B', true, true},  {'b', true, true},  {'X', false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    TestLine& line = Attach(1);
    OpenReady(1);
    line.incoming = {1, 2, 3};
    machine.Delay(10);
    {
      // Queued with interrupts off, the bytes stay in the ring until the flush.
      platform::InterruptsOff off(machine);
      // Two bytes fit in the 5-byte ring. Filling it here would leave PutByte waiting for a
      // handler that cannot run while interrupts are off.
      async.PutByte(1, 'a');
      async.PutByte(1, 'b');
      async.FlushPort(1, c.which);
      EXPECT_EQ(async.RxEmpty(1), c.receiveFlushed);
      EXPECT_EQ((async.Status(1) & Async::kTxEmpty) != 0, c.transmitFlushed);
    }
    // With interrupts on again, unflushed bytes would need about 5 ms to leave, so an empty sent
    // list after 20 ms shows that the flush really dropped them.
    machine.Delay(20);
    if (c.transmitFlushed) {
      EXPECT_TRUE(line.sent.empty());
    }
    EXPECT_EQ(async.Status(1) & (Async::kRxFull | Async::kRxOverflow | Async::kTxFull), 0);
    // The next case opens port 1 again, and OpenPort refuses a port that is still open.
    async.ClosePort(1);
  }
}

TEST_F(AsyncTest, LineParametersClampAndDefault) {
  struct Case {
    int32_t baud;
    int dataBits;
    char parity;
    int stopBits;
    int expectedBaud;
    uint16_t divisor;
    platform::LineSettings expected;
  };
  // The rows cover both clamps (20 to 50, 200000 to 115200), the fallbacks for 9 data bits, parity
  // 'X' and 3 stop bits, and a rate that does not divide evenly: 115200 / 110 = 1047.27, rounded
  // to 1047.
  const Case cases[] = {
      {4800, 8, 'N', 2, 4800, 24, {4800, 8, 'N', 2}},      {20, 8, 'N', 1, 50, 2304, {50, 8, 'N', 1}},
      {200000, 8, 'N', 1, 115200, 1, {115200, 8, 'N', 1}}, {9600, 9, 'X', 3, 9600, 12, {9600, 8, 'N', 1}},
      {2400, 7, 'e', 1, 2400, 48, {2400, 7, 'E', 1}},      {1200, 5, 'o', 2, 1200, 96, {1200, 5, 'O', 2}},
      {300, 6, 'm', 1, 300, 384, {300, 6, 'M', 1}},        {110, 8, 's', 1, 110, 1047, {110, 8, 'S', 1}},
  };
  TestLine& line = Attach(1);
  ASSERT_TRUE(async.OpenPort(1, 148, 5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    EXPECT_EQ(Async::DivisorFor(c.baud), c.divisor);
    async.SetLineParameters(1, c.baud, c.dataBits, c.parity, c.stopBits);
    platform::LineSettings got = machine.UartOf(1)->Settings();
    // Integer division takes the rounding back out: 115200 / 1047 gives 110.
    EXPECT_EQ(got.baud, 115200 / c.divisor);
    EXPECT_EQ(got.dataBits, c.expected.dataBits);
    EXPECT_EQ(got.parity, c.expected.parity);
    EXPECT_EQ(got.stopBits, c.expected.stopBits);
  }
  // The port is left ready with OUT2 on; DTR and RTS never rise here: RTS
  // keys the transmitter.
  EXPECT_FALSE(line.outputs.dtr);
  EXPECT_FALSE(line.outputs.rts);
  EXPECT_FALSE(line.outputs.out1);
  EXPECT_TRUE(machine.UartOf(1)->Outputs().out2);
}

TEST_F(AsyncTest, PresenceOfInvalidPortsTouchesNoRegister) {
  Attach(1);
  int accesses = 0;
  auto previous = machine.bus.afterAccess;
  // The hook counts bus accesses, so a register read made before the port check would be noticed
  // even if the result were still false.
  machine.bus.afterAccess = [&] { ++accesses; };
  EXPECT_FALSE(async.PortPresent(0));
  EXPECT_FALSE(async.PortPresent(5));
  EXPECT_FALSE(async.PortPresent(-1));
  // The counting hook refers to a local variable, so it must be gone before the test ends.
  machine.bus.afterAccess = previous;
  EXPECT_EQ(accesses, 0);
}

TEST_F(AsyncTest, PresenceFindsUartsAndKeepsTheirSettings) {
  TestLine& line = Attach(1);
  Attach(3);
  OpenReady(1);
  const platform::LineSettings before = machine.UartOf(1)->Settings();
  // COM1 is tested while open and COM3 without ever being opened; COM2 and COM4 have no line
  // attached and fail the test.
  EXPECT_TRUE(async.PortPresent(1));
  EXPECT_FALSE(async.PortPresent(2));
  EXPECT_TRUE(async.PortPresent(3));
  EXPECT_FALSE(async.PortPresent(4));
  const platform::LineSettings after = machine.UartOf(1)->Settings();
  // The probe itself runs at 28800 baud with 1 stop bit, so finding the earlier rate and 2 stop
  // bits shows that both divisor and LCR were put back.
  EXPECT_EQ(after.baud, before.baud);
  EXPECT_EQ(after.stopBits, 2);
  EXPECT_FALSE(line.outputs.dtr || line.outputs.rts) << "as they were";
  EXPECT_TRUE(machine.UartOf(1)->Outputs().out2);
  // The loopback bytes never reached the cable.
  EXPECT_TRUE(line.sent.empty());
}

TEST_F(AsyncTest, OpeningTwiceFailsAndClosedPortsReadNothing) {
  Attach(1);
  // On a closed port the read returns 0 at once; waiting for a byte here would hang the test.
  EXPECT_EQ(async.ReadByte(1), 0);
  EXPECT_TRUE(async.RxEmpty(1));
  EXPECT_FALSE(async.OpenPort(0, 148, 5));
  EXPECT_TRUE(async.OpenPort(1, 148, 5));
  EXPECT_FALSE(async.OpenPort(1, 148, 5));
}

TEST_F(AsyncTest, SharedInterruptLineStaysWhileAPortUsesIt) {
  TestLine& com1 = Attach(1);
  TestLine& com3 = Attach(3);
  bool previousHandlerRan = false;
  // IRQ 4 uses vector 12, 4 + 8. This handler is set before the first open, so it is the one
  // OpenPort saves.
  machine.SetVector(12, [&] { previousHandlerRan = true; });

  OpenReady(1);
  OpenReady(3);
  // Bit 0x10 is 1 << 4, the mask bit of IRQ 4; clear means the line is enabled.
  EXPECT_EQ(machine.pic.mask() & 0x10, 0);

  async.ClosePort(1);
  EXPECT_FALSE(com1.outputs.dtr || com1.outputs.rts || com1.outputs.out2);
  EXPECT_EQ(machine.pic.mask() & 0x10, 0) << "IRQ 4 still serves COM3";
  // COM3 can receive this byte only if closing COM1 left both the vector and the mask bit in
  // place.
  com3.incoming = {42};
  machine.Delay(10);
  ASSERT_FALSE(async.RxEmpty(3));
  EXPECT_EQ(async.ReadByte(3), 42);
  EXPECT_FALSE(previousHandlerRan);

  async.ClosePort(3);
  EXPECT_NE(machine.pic.mask() & 0x10, 0);
  // Calls the vector directly, since the line is masked by now. Had the second open saved the
  // vector again, the driver's own handler would run here and the flag would stay false.
  machine.GetVector(12)();
  EXPECT_TRUE(previousHandlerRan) << "the vector found at open is back";
}

TEST_F(AsyncTest, ModemLinesAndCtsOnAClosedPort) {
  TestLine& line = Attach(2);
  async.SetRts(2, true);
  EXPECT_TRUE(line.outputs.rts);
  EXPECT_FALSE(line.outputs.dtr);
  async.SetDtr(2, true);
  // Lowering RTS must leave DTR up, which shows that each setter changes only its own MCR bit.
  async.SetRts(2, false);
  EXPECT_TRUE(line.outputs.dtr);
  EXPECT_FALSE(line.outputs.rts);
  line.inputs.cts = true;
  machine.Delay(1);
  EXPECT_TRUE(async.CtsHigh(2));
  line.inputs.cts = false;
  machine.Delay(1);
  EXPECT_FALSE(async.CtsHigh(2));
  // Port 9 is outside the table, so the answer is false without a register read.
  EXPECT_FALSE(async.CtsHigh(9));
  // Closing drops the lines even though the port was never opened.
  async.SetDtr(2, true);
  async.ClosePort(2);
  EXPECT_FALSE(line.outputs.dtr);
}

}  // namespace
}  // namespace keldra
