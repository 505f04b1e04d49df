/*
 * Holds the command table against the simulator's separate decoding of the same bytes, then checks
 * the helpers that fill in a command's variable bytes. A wrong instruction, parameter or reply
 * length in the table fails under the name of its entry.
 */
#include "keldra/radio/ft980.h"

#include <gtest/gtest.h>

#include "ft980sim/radio.h"

namespace keldra {
namespace {

// The simulator keeps its own reading of the radio on purpose; every
// command keldra sends must mean the same to both.
TEST(CommandTable, AgreesWithTheSimulatorsReadingOfTheRadio) {
  for (const NamedCommand& entry : kCommandTable) {
    SCOPED_TRACE(entry.name);
    ft980sim::Ft980::Command command;
    for (int i = 0; i < kFrameLength; ++i) command[i] = entry.command.bytes[i];
    EXPECT_EQ(ft980sim::Ft980::ReplyLength(command), entry.command.replyLength);
    EXPECT_EQ(ft980sim::Ft980::CommandName(command), entry.name);
  }
  // Checked by itself because kCommandTable does not list CmdConfirm.
  ft980sim::Ft980::Command confirm{};
  for (int i = 0; i < kFrameLength; ++i) confirm[i] = CmdConfirm.bytes[i];
  EXPECT_EQ(ft980sim::Ft980::CommandName(confirm), "confirmation");
}

TEST(CommandTable, ParametersKeepTheirInstruction) {
  EXPECT_EQ(ModeCommand(ModeCode::Fsk).bytes, (std::array<uint8_t, 5>{0x0A, 0x16, 0, 0, 0}));
  EXPECT_TRUE(IsModeCommand(ModeCommand(ModeCode::Lsb).bytes));
  EXPECT_TRUE(IsModeCommand(ModeCommand(ModeCode::Fm).bytes));
  // Shares instruction 0A with the mode commands, and its parameter 18 hex comes right after Fm's
  // 17, so this pins the upper end of the range.
  EXPECT_FALSE(IsModeCommand(CmdStep100Up.bytes));
  EXPECT_EQ(WithFrequency(CmdSetFrequency, {0x01, 0x42, 0x50, 0x00}).bytes,
            (std::array<uint8_t, 5>{0x08, 0x01, 0x42, 0x50, 0x00}));
  EXPECT_EQ(SingleByteReplyPosition(CmdSetIfWidth.bytes[0]), 23);
  EXPECT_EQ(SingleByteReplyPosition(CmdSetIfShift.bytes[0]), 26);
  EXPECT_EQ(SingleByteReplyPosition(CmdSetFskShift.bytes[0]), 24);
}

}  // namespace
}  // namespace keldra
