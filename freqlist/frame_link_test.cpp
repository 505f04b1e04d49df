// freqlist's exchange through a host device on the real clock (a pty, its
// far end a radio played by a thread): the frames reach the radio whole
// and in their order, and the fixed waits between them keep their length.
#include "freqlist/frame_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "freqlist/freqlist.h"
#include "platform/host_serial_line.h"
#include "platform/null_host.h"
#include "tests/testing/pty_line.h"

namespace freqlist {
namespace {

using SteadyClock = std::chrono::steady_clock;

TEST(FrameLinkOnAHostDevice, FramesGoWholeInOrderAndTheWaitsKeepTheirLength) {
  testing_session::PtyLine pty = testing_session::OpenPtyLine();
  ASSERT_TRUE(pty.line) << pty.error;
  const int master = pty.master;
  auto line = std::move(pty.line);
  std::string error;
  platform::NullHost host;
  platform::Machine machine(std::make_unique<platform::RealClock>(), false, host);
  machine.AttachSerial(1, std::move(line));
  platform::CommDevice port(machine);
  ASSERT_TRUE(port.Open(kPortSettings, error)) << error;

  struct Read {
    std::vector<uint8_t> bytes;
    SteadyClock::time_point at;
  };
  std::vector<Read> reads;  // what the radio read, each read as it came
  std::thread radio([&] {
    const std::vector<uint8_t> reply = {0x20, 0x01, 0x42, 0x50, 0x00};
    for (int frame = 0; frame < 2; ++frame) {
      uint8_t buffer[16];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) return;
      reads.push_back({{buffer, buffer + n}, SteadyClock::now()});
      // The echo, then the reply once confirmed, each in one piece.
      const std::vector<uint8_t>& answer = frame == 0 ? reads.back().bytes : reply;
      if (write(master, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) return;
    }
  });
  FrameLink link(machine, port);
  std::vector<uint8_t> got;
  EXPECT_EQ(link.Exchange(ft980::CmdSetFrequency, got), FrameLink::Outcome::Replied);
  radio.join();
  port.Close();
  close(master);

  EXPECT_EQ(got, (std::vector<uint8_t>{0x20, 0x01, 0x42, 0x50, 0x00}));
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].bytes, (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x08}));
  EXPECT_EQ(reads[1].bytes, (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x0B}));
  // The confirmation follows the frame after the 0.4 s wait, no sooner.
  EXPECT_GE(reads[1].at - reads[0].at, std::chrono::milliseconds(FrameLink::kWaitMs));
}

}  // namespace
}  // namespace freqlist
