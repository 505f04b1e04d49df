/*
 * Checks the CAT command table against the simulator's separate reading of the same frames, then
 * the helpers that fill in parameters and the BCD conversions. A command changed on one side alone
 * shows up here as a differing name or reply length.
 */
#include "ft980/cat.h"

#include <gtest/gtest.h>

#include "ft980/status_block.h"
#include "ft980sim/radio.h"

namespace ft980 {
namespace {

// The simulator keeps its own reading of the radio on purpose; every
// command of the suite must mean the same to both.
TEST(CommandTable, AgreesWithTheSimulatorsReadingOfTheRadio) {
  for (const NamedCommand& entry : kCommandTable) {
    SCOPED_TRACE(entry.name);
    ft980sim::Ft980::Command command;
    for (int i = 0; i < kFrameLength; ++i) command[i] = entry.command.bytes[i];
    EXPECT_EQ(ft980sim::Ft980::ReplyLength(command), entry.command.replyLength);
    EXPECT_EQ(ft980sim::Ft980::CommandName(command), entry.name);
  }
  // The confirmation frame is not in kCommandTable, so the loop above does not reach it.
  ft980sim::Ft980::Command confirm{};
  for (int i = 0; i < kFrameLength; ++i) confirm[i] = CmdConfirm.bytes[i];
  EXPECT_EQ(ft980sim::Ft980::CommandName(confirm), "confirmation");
}

// Every five bytes a trace can meet, by instruction and first parameter,
// are named as the simulator names them.
TEST(CommandTable, NamesEveryFrameAsTheSimulatorDoes) {
  // Runs past 0B, the highest instruction defined, so that unknown instructions are compared too.
  for (int instr = 0; instr <= 0x10; ++instr) {
    for (int param = 0; param <= 0xFF; ++param) {
      const std::array<uint8_t, kFrameLength> held{static_cast<uint8_t>(instr), static_cast<uint8_t>(param),
                                                   0, 0, 0};
      ASSERT_EQ(CommandName(held), ft980sim::Ft980::CommandName(held)) << instr << " " << param;
    }
  }
  // 15 is the last channel code; 16 (0x10) already means LSB.
  EXPECT_EQ(CommandName(WithParam(CmdSelectChannel, 15).bytes), "CmdSelectChannel");
  EXPECT_EQ(CommandName(ModeCommand(ModeCode::Fm).bytes), "CmdSetMode");
  // Only instruction 0A is looked up by its parameter, so the frequency bytes do not affect this
  // name.
  EXPECT_EQ(CommandName(WithFrequency(CmdSetFrequency, {0x01, 0x42, 0x50, 0x00}).bytes), "CmdSetFrequency");
  EXPECT_EQ(CommandName(CmdConfirm.bytes), "confirmation");
  // 2E lies unused between band down (2D) and band up (2F).
  EXPECT_EQ(CommandName({0x0A, 0x2E, 0, 0, 0}), "unknown command");
}

TEST(CommandTable, ParametersKeepTheirInstruction) {
  // FSK is mode 6, and 0x10 + 6 gives 0x16.
  EXPECT_EQ(ModeCommand(ModeCode::Fsk).bytes, (std::array<uint8_t, 5>{0x0A, 0x16, 0, 0, 0}));
  EXPECT_TRUE(IsModeCommand(ModeCommand(ModeCode::Lsb).bytes));
  EXPECT_TRUE(IsModeCommand(ModeCommand(ModeCode::Fm).bytes));
  // 0x18 is the first code after the modes, which end at 0x17.
  EXPECT_FALSE(IsModeCommand(CmdStep100Up.bytes));
  EXPECT_EQ(WithFrequency(CmdSetFrequency, {0x01, 0x42, 0x50, 0x00}).bytes,
            (std::array<uint8_t, 5>{0x08, 0x01, 0x42, 0x50, 0x00}));
  EXPECT_EQ(SingleByteReplyPosition(CmdSetIfWidth.bytes[0]), 23);
  EXPECT_EQ(SingleByteReplyPosition(CmdSetIfShift.bytes[0]), 26);
  EXPECT_EQ(SingleByteReplyPosition(CmdSetFskShift.bytes[0]), 24);
  // The pairs go out least significant first, with the instruction last.
  EXPECT_EQ(WireOrder(WithFrequency(CmdSetFrequency, {0x01, 0x42, 0x50, 0x00})),
            (WireFrame{0x00, 0x50, 0x42, 0x01, 0x08}));
}

TEST(Bcd, DigitsUnitsAndBytes) {
  EXPECT_EQ(BcdFromUnits(1425000), (Bcd4Freq{0x01, 0x42, 0x50, 0x00}));
  EXPECT_EQ(UnitsFromBcd({0x02, 0x99, 0x99, 0x99}), 2999999u);
  // The leading zeros stay, so the text has eight digits even below 10 MHz.
  EXPECT_EQ(BcdDigits({0x00, 0x70, 0x40, 0x00}), "00704000");
  EXPECT_EQ(BcdFromDigits("01425000"), (Bcd4Freq{0x01, 0x42, 0x50, 0x00}));
  // Seven digits fail on length; the next case has the right length but a letter in the last
  // place.
  EXPECT_EQ(BcdFromDigits("0142500"), std::nullopt);
  EXPECT_EQ(BcdFromDigits("0142500x"), std::nullopt);
  // 9 and 10 sit on either side of the carry into the high half.
  for (auto [n, byte] : {std::pair{0, 0x00}, {9, 0x09}, {10, 0x10}, {42, 0x42}, {99, 0x99}}) {
    EXPECT_EQ(BcdByte(n), byte) << n;
  }
}

}  // namespace
}  // namespace ft980
