#include "ft980sim/sim_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"

namespace ft980sim {
namespace {

using Bytes = std::vector<uint8_t>;

struct Arrival {
  int64_t ms;
  uint8_t byte;
};

// Sends a frame (program order) at the clock's time, then follows the
// line's events until it falls quiet, noting when each byte arrived.
std::vector<Arrival> Exchange(SimLine& line, platform::VirtualClock& clock, const Ft980::Command& command) {
  for (int i = 4; i >= 0; --i) line.Transmit(command[i], clock.NowUs());
  std::vector<Arrival> got;
  uint8_t b = 0;
  EXPECT_FALSE(line.Receive(b, clock.NowUs()));  // nothing arrives in no time
  while (line.NextEventUs() != platform::SerialLine::kNever) {
    clock.AdvanceToUs(line.NextEventUs());
    // Arrivals in whole milliseconds, rounded up.
    while (line.Receive(b, clock.NowUs())) got.push_back({(clock.NowUs() + 999) / 1000, b});
  }
  return got;
}

Bytes Values(const std::vector<Arrival>& arrivals) {
  Bytes out;
  for (const Arrival& a : arrivals) out.push_back(a.byte);
  return out;
}

TEST(SimLine, BytesArriveOneCharacterTimeApart) {
  SimLine line;
  platform::VirtualClock clock;
  clock.AdvanceTo(1000);
  std::vector<Arrival> echo = Exchange(line, clock, {0x00, 0, 0, 0, 0});
  ASSERT_EQ(echo.size(), 5u);
  // 4800 baud, 11 bits: 2.2917 ms per byte, the first ending one byte time
  // after the frame's last byte was received.
  const int64_t expected[] = {1003, 1005, 1007, 1010, 1012};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(echo[i].ms, expected[i]) << i;

  clock.AdvanceTo(1100);
  std::vector<Arrival> reply = Exchange(line, clock, {0x0B, 0, 0, 0, 0});
  ASSERT_EQ(reply.size(), 148u);
  EXPECT_EQ(reply[148 - 27].byte, 1);      // position 27: under external control
  EXPECT_EQ(reply.back().ms, 1100 + 340);  // 148 x 2.2917 ms = 339.2 ms
  EXPECT_TRUE(line.radio().extControl());
}

TEST(SimLine, PacesAtTheProgrammedSpeedAndAddsSlowBytes) {
  SimLine line;
  platform::VirtualClock clock;
  platform::LineSettings slow = kRadioLineSettings;
  slow.stopBits = 1;  // 10 bits: the radio still understands it
  line.SetSettings(slow);
  line.SetFaults({.slowMs = 10});
  std::vector<Arrival> echo = Exchange(line, clock, {0x01, 0, 0, 0, 0});
  ASSERT_EQ(echo.size(), 5u);
  // 12.0833 ms per byte.
  const int64_t expected[] = {13, 25, 37, 49, 61};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(echo[i].ms, expected[i]) << i;
}

TEST(SimLine, OutputQueuesBehindBytesStillOnTheWire) {
  SimLine line;
  platform::VirtualClock clock;
  // Two frames back to back: the second echo waits for the first.
  for (uint8_t b : {0, 0, 0, 0, 1, 0, 0, 0, 0, 1}) line.Transmit(b, 0);
  EXPECT_EQ(line.PendingBytes(), 10u);
  uint8_t b = 0;
  clock.AdvanceTo(22);
  int count = 0;
  while (line.Receive(b, clock.NowUs())) ++count;
  EXPECT_EQ(count, 9);  // the tenth ends at 22.9 ms
  EXPECT_EQ(line.NextEventUs(), 10 * 2292);
}

TEST(SimLine, WrongLineFormatIsNoiseToTheRadio) {
  for (platform::LineSettings settings :
       {platform::LineSettings{2400, 8, 'N', 2}, platform::LineSettings{4800, 7, 'N', 2},
        platform::LineSettings{4800, 8, 'E', 2}}) {
    SimLine line;
    platform::VirtualClock clock;
    line.SetSettings(settings);
    EXPECT_TRUE(Exchange(line, clock, {0x00, 0, 0, 0, 0}).empty());
    EXPECT_EQ(line.radio().framesReceived(), 0u);
  }
}

TEST(SimLine, RtsKeysTheRadioAndCtsCarriesTheSignal) {
  SimLine line;
  platform::VirtualClock clock;
  line.radio().SetSignals(SignalSchedule({1425000}));
  EXPECT_TRUE(line.Inputs(0).cts);
  Exchange(line, clock, {0x00, 0, 0, 0, 0});
  Exchange(line, clock, {0x0B, 0, 0, 0, 0});
  Exchange(line, clock, {0x0A, 0x2C, 0, 0, 0});  // +5 kHz: off the station
  Exchange(line, clock, {0x0B, 0, 0, 0, 0});
  EXPECT_FALSE(line.Inputs(clock.NowUs()).cts);

  line.SetOutputs({.dtr = true, .rts = true}, clock.NowUs());
  EXPECT_TRUE(line.radio().transmitting());
  Exchange(line, clock, {0x01, 0, 0, 0, 0});
  std::vector<Arrival> reply = Exchange(line, clock, {0x0B, 0, 0, 0, 0});
  ASSERT_EQ(reply.size(), 148u);
  EXPECT_EQ(reply.back().byte & 0x01, 1);
  line.SetOutputs({.dtr = true, .rts = false}, clock.NowUs());
  EXPECT_FALSE(line.radio().transmitting());
}

TEST(SimLine, FaultsReachTheWire) {
  SimLine line;
  platform::VirtualClock clock;
  line.SetFaults({.dropEvery = 5});
  EXPECT_EQ(Values(Exchange(line, clock, {0x01, 2, 3, 4, 5})), (Bytes{5, 4, 3, 2}));
}

TEST(SimLine, TraceShowsFramesAndReplies) {
  SimLine line;
  platform::VirtualClock clock;
  std::vector<std::string> lines;
  line.SetTrace([&lines](std::string_view text) { lines.emplace_back(text); });
  Exchange(line, clock, {0x08, 0x01, 0x42, 0x00, 0x00});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "> 00 00 42 01 08  CmdSetFrequency");
  line.SetSettings({1200, 8, 'N', 1});
  lines.clear();
  line.Transmit(0x55, clock.NowUs());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("= noise: byte 55 sent at 1200 baud", 0), 0u);
}

}  // namespace
}  // namespace ft980sim
