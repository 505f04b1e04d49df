#include "platform/comm_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <vector>

#include "platform/host_serial_line.h"
#include "platform/null_host.h"
#include "tests/testing/pty_line.h"

namespace platform {
namespace {

TEST(CommSettings, ParsesTheSettingsStrings) {
  struct Case {
    const char* text;
    bool ok;
    CommSettings expected;
  };
  // "COM3:" and the 1200 baud row show defaults filling missing and empty fields; the lower-case
  // row shows that case does not matter. In the refused rows the expected settings are not
  // compared.
  const Case cases[] = {
      {"COM1:4800,N,8,2,RS", true, {1, 4800, 'N', 8, 2, true}},
      {"COM1:4800,N,8,2,DS0", true, {1, 4800, 'N', 8, 2, false}},
      {"com2:9600,e,7,1", true, {2, 9600, 'E', 7, 1, false}},
      {"COM3:", true, {3, 300, 'E', 7, 1, false}},
      {"COM1:1200,,,,CS500,CD,LF", true, {1, 1200, 'E', 7, 1, false}},
      {"COM5:4800,N,8,2", false, {}},
      {"COM1 4800", false, {}},
      {"COM1:4800,X,8,2", false, {}},
      {"COM1:4800,N,9,2", false, {}},
      {"COM1:4800,N,8,3", false, {}},
      {"COM1:fast,N,8,2", false, {}},
      {"COM1:4800,N,8,2,ZZ", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CommSettings settings;
    std::string error;
    ASSERT_EQ(ParseCommSettings(c.text, settings, error), c.ok);
    if (!c.ok) {
      EXPECT_EQ(error, "Bad file name");
      continue;
    }
    EXPECT_EQ(settings.com, c.expected.com);
    EXPECT_EQ(settings.baud, c.expected.baud);
    EXPECT_EQ(settings.parity, c.expected.parity);
    EXPECT_EQ(settings.dataBits, c.expected.dataBits);
    EXPECT_EQ(settings.stopBits, c.expected.stopBits);
    EXPECT_EQ(settings.suppressRts, c.expected.suppressRts);
  }
}

// The far end of the cable: answers each 5-byte frame with `reply` bytes,
// one character time apart, and remembers the lines.
class AnsweringLine final : public SerialLine {
 public:
  // With reply 0 the line only records, which suits tests that look at the sending side alone.
  explicit AnsweringLine(int reply) : reply_(reply) {}
  // The first reply byte is due one character after the frame's fifth byte: 11 bits at 4800 baud
  // are about 2292 microseconds. The bytes count up from 0, so a reader can check their order.
  void Transmit(uint8_t byte, int64_t nowUs) override {
    sent.push_back(byte);
    if (sent.size() % 5 != 0) return;
    int64_t due = nowUs;
    for (int i = 0; i < reply_; ++i) incoming.push_back({due += 2292, static_cast<uint8_t>(i)});
  }
  // Only the front of the queue is examined, so due times must not go backwards. The tests keep to
  // this by letting one reply finish before sending the next frame.
  bool Receive(uint8_t& byte, int64_t nowUs) override {
    if (incoming.empty() || incoming.front().first > nowUs) return false;
    byte = incoming.front().second;
    incoming.pop_front();
    return true;
  }
  void SetSettings(const LineSettings& s) override { settings = s; }
  void SetOutputs(const ModemOutputs& o, int64_t) override { outputs = o; }
  ModemInputs Inputs(int64_t) override { return {}; }
  // Tells when the next reply byte is due, or kNever when none is queued.
  int64_t NextEventUs() const override { return incoming.empty() ? kNever : incoming.front().first; }

  std::vector<uint8_t> sent;
  std::deque<std::pair<int64_t, uint8_t>> incoming;
  LineSettings settings;
  ModemOutputs outputs;

 private:
  int reply_;
};

class CommDeviceTest : public ::testing::Test {
 protected:
  // The machine owns the line; the pointer returned is for looking at it and is good only while
  // the machine keeps it.
  AnsweringLine* Attach(int reply) {
    auto line = std::make_unique<AnsweringLine>(reply);
    AnsweringLine* raw = line.get();
    machine.AttachSerial(1, std::move(line));
    return raw;
  }

  // Declared before machine, which is given a reference to it: members are built in this order and
  // destroyed in reverse.
  NullHost host;
  Machine machine{std::make_unique<VirtualClock>(), true, host};
};

// No Attach here, so the settings are valid and Open fails only at looking up the UART.
TEST_F(CommDeviceTest, APortWithoutAUartIsUnavailable) {
  CommDevice device(machine);
  std::string error;
  EXPECT_FALSE(device.Open("COM1:4800,N,8,2,RS", error));
  EXPECT_EQ(error, "Device unavailable");
  EXPECT_FALSE(device.IsOpen());
}

TEST_F(CommDeviceTest, ProgramsTheLineAndNeverRaisesRts) {
  AnsweringLine* line = Attach(0);
  // Port 0x21 is the interrupt mask, which Open changes and Close must put back.
  uint8_t maskBefore = machine.bus.In(0x21);
  // The second round opens the same port again, so it also depends on the first Close having left
  // it usable.
  for (const char* settings : {"COM1:4800,N,8,2,RS", "COM1:4800,N,8,2,DS0"}) {
    SCOPED_TRACE(settings);
    CommDevice device(machine);
    std::string error;
    ASSERT_TRUE(device.Open(settings, error)) << error;
    EXPECT_EQ(line->settings.baud, 4800);
    EXPECT_EQ(line->settings.dataBits, 8);
    EXPECT_EQ(line->settings.parity, 'N');
    EXPECT_EQ(line->settings.stopBits, 2);
    EXPECT_TRUE(line->outputs.dtr);
    EXPECT_FALSE(line->outputs.rts) << "RTS keys the transmitter";
    device.Close();
    EXPECT_FALSE(line->outputs.dtr);
    EXPECT_FALSE(line->outputs.rts);
    EXPECT_EQ(machine.bus.In(0x21), maskBefore);
  }
}

// The bytes of a reply wait in the device's buffer until read, however long
// the program looks away; the count is what a program polls.
TEST_F(CommDeviceTest, KeepsReceivedBytesUntilRead) {
  AnsweringLine* line = Attach(148);
  CommDevice device(machine);
  std::string error;
  ASSERT_TRUE(device.Open("COM1:4800,N,8,2,RS", error)) << error;
  // The length is given because the frame holds zero bytes; without it the string would end at the
  // first one and be empty.
  const std::string frame("\x00\x00\x00\x00\x01", 5);
  device.Write(frame);
  // Write returns before the fifth byte has reached the line, so no reply has been started.
  EXPECT_EQ(device.Waiting(), 0u);
  machine.Delay(400);  // the frame and 148 bytes take 350 ms at 4800 baud 8N2
  EXPECT_EQ(std::string(line->sent.begin(), line->sent.end()), frame);
  ASSERT_EQ(device.Waiting(), 148u);
  for (int i = 0; i < 148; ++i) {
    uint8_t byte = 0;
    ASSERT_TRUE(device.Read(byte));
    EXPECT_EQ(byte, i);
  }
  uint8_t byte = 0;
  EXPECT_FALSE(device.Read(byte));
  EXPECT_EQ(device.overflows(), 0u);
}

// Nothing is read between frames. Three replies leave 444 bytes waiting; the fourth fills the last
// 68 places and loses 80, making 592 - 512 overflows.
TEST_F(CommDeviceTest, AFullBufferDropsWhatComesAfter) {
  Attach(148);
  CommDevice device(machine);
  std::string error;
  ASSERT_TRUE(device.Open("COM1:4800,N,8,2,RS", error)) << error;
  for (int i = 0; i < 4; ++i) {
    device.Write(std::string(5, '\0'));
    // Longer than the 350 ms of a frame and its reply, so each reply is complete before the next
    // frame goes out.
    machine.Delay(400);
  }
  EXPECT_EQ(device.Waiting(), CommDevice::kBufferSize);
  EXPECT_EQ(device.overflows(), 4 * 148 - CommDevice::kBufferSize);
}

// Written bytes sit in the UART for their wire time; a program that closes
// the device and ends right away drains it first, or the radio misses the
// end of the last frame.
TEST_F(CommDeviceTest, DrainWaitsUntilTheLastByteIsOnTheLine) {
  AnsweringLine* line = Attach(0);
  CommDevice device(machine);
  std::string error;
  ASSERT_TRUE(device.Open("COM1:4800,N,8,2,DS0", error)) << error;
  const int64_t startUs = machine.clock().NowUs();
  device.Write(std::string("\x00\x00\x00\x00\x0B", 5));
  // Write has handed over all five bytes, but the last has not reached the line: this is the gap
  // Drain closes.
  EXPECT_LT(line->sent.size(), 5u);
  device.Drain();
  EXPECT_EQ(line->sent.size(), 5u);
  // Five characters of 11 bits at 4800 baud.
  EXPECT_GE(machine.clock().NowUs() - startUs, 5 * 11 * 1000000 / 4800);
  device.Close();
}

// On a host device (a pty here) on the real clock: a write reaches the
// device whole, its wire time still taken before a drain returns, and
// bytes the program said it will not look for yet stay with the device
// until the last of them can be there, then come together.
TEST(CommDeviceOnAHostDevice, AWriteIsOneWriteAndExpectedBytesComeTogether) {
  testing_session::PtyLine pty = testing_session::OpenPtyLine();
  ASSERT_TRUE(pty.line) << pty.error;
  const int master = pty.master;
  auto line = std::move(pty.line);
  std::string error;
  NullHost host;
  Machine machine(std::make_unique<RealClock>(), false, host);
  machine.AttachSerial(1, std::move(line));
  const auto& clock = dynamic_cast<const RealClock&>(machine.clock());
  CommDevice device(machine);
  ASSERT_TRUE(device.Open("COM1:4800,N,8,2,RS", error)) << error;

  device.Write(std::string("\x00\x50\x42\x01\x08", 5));
  uint8_t got[16];
  EXPECT_EQ(read(master, got, sizeof got), 5) << "the frame went out in pieces";
  device.Drain();
  // The machine's time first: it reads the host's clock too, later.
  const int64_t machineNs = clock.NowNs();
  EXPECT_GE(clock.HostNowNs(), machineNs) << "drained before the wire time";

  // The radio's answer is all there at once; 20 bytes take 45.8 ms.
  const uint8_t answer[20] = {};
  ASSERT_EQ(write(master, answer, sizeof answer), 20);
  device.Expect(20);
  machine.Delay(5);
  EXPECT_EQ(device.Waiting(), 0u);
  machine.Delay(60);
  EXPECT_EQ(device.Waiting(), 20u);
  device.Close();
  close(master);
}

}  // namespace
}  // namespace platform
