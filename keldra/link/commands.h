// The CAT commands keldra sends: five bytes in program order (instruction
// first) and the length of the reply that confirms them. On the wire the
// bytes go out in reverse, instruction last.
#pragma once

#include <array>
#include <cstdint>

namespace keldra {

struct CatCommand {
  std::array<uint8_t, 5> bytes;
  uint8_t replyLength;
};

inline constexpr CatCommand CatCmd(uint8_t instruction, uint8_t param, uint8_t reply) {
  return {{instruction, param, 0, 0, 0}, reply};
}

inline constexpr CatCommand CmdToggleExtControl = CatCmd(0x00, 0x00, 148);
inline constexpr CatCommand CmdReadStatus = CatCmd(0x01, 0x00, 148);
inline constexpr CatCommand CmdStep10Up = CatCmd(0x02, 0x00, 5);
inline constexpr CatCommand CmdStep10Down = CatCmd(0x03, 0x00, 5);
inline constexpr CatCommand CmdSetIfWidth = CatCmd(0x04, 127, 1);
inline constexpr CatCommand CmdSetIfShift = CatCmd(0x05, 15, 1);
inline constexpr CatCommand CmdSetFskShift = CatCmd(0x06, 0xC0, 1);
inline constexpr CatCommand CmdSetFrequency = CatCmd(0x08, 0x00, 5);
inline constexpr CatCommand CmdSelectChannel = CatCmd(0x0A, 0x00, 22);
inline constexpr CatCommand CmdSetMode = CatCmd(0x0A, 0x10, 22);
inline constexpr CatCommand CmdStep100Up = CatCmd(0x0A, 0x18, 5);
inline constexpr CatCommand CmdToggleOffsetDisplay = CatCmd(0x0A, 0x1B, 22);
inline constexpr CatCommand CmdSelectRxM = CatCmd(0x0A, 0x1C, 22);
inline constexpr CatCommand CmdSelectRxV = CatCmd(0x0A, 0x1D, 22);
inline constexpr CatCommand CmdSelectMem = CatCmd(0x0A, 0x1E, 22);
inline constexpr CatCommand CmdSelectVfo = CatCmd(0x0A, 0x1F, 22);
inline constexpr CatCommand CmdStep100Down = CatCmd(0x0A, 0x20, 5);
inline constexpr CatCommand CmdSelectGen = CatCmd(0x0A, 0x21, 22);
inline constexpr CatCommand CmdSelectHam = CatCmd(0x0A, 0x22, 22);
inline constexpr CatCommand CmdSetUpperTab = CatCmd(0x0A, 0x23, 22);
inline constexpr CatCommand CmdSetLowerTab = CatCmd(0x0A, 0x24, 22);
inline constexpr CatCommand CmdToggleTabs = CatCmd(0x0A, 0x25, 22);
inline constexpr CatCommand CmdToggleRitTx = CatCmd(0x0A, 0x26, 22);
inline constexpr CatCommand CmdToggleRitRx = CatCmd(0x0A, 0x27, 22);
inline constexpr CatCommand CmdToggleMemoryLock = CatCmd(0x0A, 0x28, 22);
inline constexpr CatCommand CmdWriteMemory = CatCmd(0x0A, 0x29, 22);
inline constexpr CatCommand CmdStep5kDown = CatCmd(0x0A, 0x2B, 5);
inline constexpr CatCommand CmdStep5kUp = CatCmd(0x0A, 0x2C, 5);
inline constexpr CatCommand CmdBandDown = CatCmd(0x0A, 0x2D, 148);
inline constexpr CatCommand CmdBandUp = CatCmd(0x0A, 0x2F, 148);
inline constexpr CatCommand CmdConfirm = CatCmd(0x0B, 0x00, 0);

// A command with its variable byte (channel, mode, width, shift, FSK code).
inline constexpr CatCommand WithParam(CatCommand cmd, uint8_t param) {
  cmd.bytes[1] = param;
  return cmd;
}

// CmdSetFrequency for four Bcd4Freq bytes, most significant pair first.
inline constexpr CatCommand WithFrequency(CatCommand cmd, const std::array<uint8_t, 4>& bcd) {
  for (int i = 0; i < 4; ++i) cmd.bytes[1 + i] = bcd[i];
  return cmd;
}

// A mode command: instruction 0A with 10 hex plus the ModeCode.
inline constexpr bool IsModeCommand(const std::array<uint8_t, 5>& bytes) {
  return bytes[0] == 0x0A && bytes[1] >= 0x10 && bytes[1] <= 0x17;
}

}  // namespace keldra
