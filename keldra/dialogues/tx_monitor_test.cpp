// The transmit-frequency monitor of split operation.
#include "keldra/dialogues/tx_monitor.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::KeldraRig;
using testing_session::kLinkRig;
using Frames = std::vector<std::string>;

TEST(TxMonitor, RightShiftTunesToTheTransmitFrequencyWhileHeld) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.k->exchange.SendAndRead(CmdSelectRxM);  // receive on the memory, transmit on the VFO
  rig.k->exchange.SendAndRead(CmdReadStatus);
  const Bcd4Freq receive = rig.k->radio.operatingFreq();
  const Bcd4Freq transmit =
      rig.k->radio.vfoHamSelected ? rig.k->radio.hamVfoFreq() : rig.k->radio.genVfoFreq();
  ASSERT_NE(receive, transmit);
  rig.ClearTranscript();
  rig.machine.keyboard.rightShiftDown = true;
  rig.Wait(300);
  rig.RightShift(false);
  rig.k->txMonitor.MonitorTxWhileKeyDown();
  EXPECT_EQ(rig.Frames(), (Frames{"CmdSetFrequency", "CmdSetFrequency"}));
  // The first frame carries the transmit frequency, least significant pair first.
  EXPECT_EQ(rig.sim->transcript().front().event.bytes,
            (std::vector<uint8_t>{transmit[3], transmit[2], transmit[1], transmit[0], 0x08}));
  EXPECT_EQ(rig.k->radio.operatingFreq(), receive);
  EXPECT_EQ(rig.MessageLine(), "");
}

TEST(TxMonitor, NothingOffSplit) {
  KeldraRig rig{kLinkRig};
  rig.Captured();
  rig.machine.keyboard.rightShiftDown = true;
  rig.k->txMonitor.MonitorTxWhileKeyDown();
  EXPECT_TRUE(rig.Frames().empty());
}

}  // namespace
}  // namespace keldra
