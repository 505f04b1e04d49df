// The FT-980's CAT interface as every program of the suite speaks it: the
// line, the frame, the instructions and their parameters, and the commands
// by name.
//
// A command is five bytes held instruction first, plus the length of the
// reply that confirms it (1, 5, 22 or 148 bytes of the status block); on
// the wire the bytes go out in reverse, instruction last:
//
//   held      I  P1 P2 P3 P4          wire      P4 P3 P2 P1 I
//
// The radio echoes every frame; the confirmation frame 00 00 00 00 0B makes
// it act and answer. Instruction 0A takes a function code in P1 (modes,
// memory channels, VFOs, steps, tabs, clarifier); 08 takes a Bcd4Freq in
// P1-P4, most significant pair in P1.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ft980/bcd.h"

namespace ft980 {

// --- the line -----------------------------------------------------------------

inline constexpr int32_t kCatBaud = 4800;
inline constexpr int kCatDataBits = 8;
inline constexpr char kCatParity = 'N';
inline constexpr int kCatStopBits = 2;
inline constexpr int kFrameLength = 5;
// A command whose echo or reply does not come is sent this often in all.
inline constexpr int kCatAttempts = 3;

// --- codes the radio reports and takes ------------------------------------------

enum class ModeCode : uint8_t { Lsb = 0, Usb, Cww, Cwn, Amw, Amn, Fsk, Fm };
enum class Selection : uint8_t { Vfo = 0, Mem, RxM, RxV };
// The modes' names in the order of their codes, three columns each: FM
// is written with its blank.
inline constexpr std::array<std::string_view, 8> kModeNames = {"LSB", "USB", "CWW", "CWN",
                                                               "AMW", "AMN", "FSK", "FM "};
inline constexpr uint8_t kBandHam = 128;
inline constexpr uint8_t kBandGen = 0;
// The radio receives from 150 kHz to 29.999 99 MHz, in 10 Hz units.
inline constexpr uint32_t kLowestReceive10Hz = 15000;
inline constexpr uint32_t kHighestReceive10Hz = 2999999;
// The clarifier's state (status position 21): bit 5 on receive, bit 6 on
// transmit.
enum class RitState : uint8_t { Off = 0x00, Rx = 0x20, Tx = 0x40, Both = 0x60 };
// A status value as a state; any other value is off.
constexpr RitState RitStateOf(uint8_t value) {
  switch (static_cast<RitState>(value)) {
    case RitState::Rx:
    case RitState::Tx:
    case RitState::Both: return static_cast<RitState>(value);
    default: return RitState::Off;
  }
}
// The FSK shift codes (instruction 06's parameter, status position 24);
// 00 is taken as well and reads as 170 Hz.
inline constexpr uint8_t kFskSwitch = 0x00;
inline constexpr uint8_t kFsk170 = 0xC0;
inline constexpr uint8_t kFsk425 = 0x40;
inline constexpr uint8_t kFsk850 = 0x80;
// 170, 425 or 850; 0 for an unknown code.
constexpr int FskShiftHz(uint8_t code) {
  switch (code) {
    case kFskSwitch:
    case kFsk170: return 170;
    case kFsk425: return 425;
    case kFsk850: return 850;
    default: return 0;
  }
}
// The clarifier reaches 10 kHz either way, in 10 Hz units.
inline constexpr int32_t kClarifierLimit10Hz = 1000;

// --- instructions and function codes -----------------------------------------------

namespace instruction {
inline constexpr uint8_t kToggleExtControl = 0x00;
inline constexpr uint8_t kReadStatus = 0x01;
inline constexpr uint8_t kStep10Up = 0x02;
inline constexpr uint8_t kStep10Down = 0x03;
inline constexpr uint8_t kSetIfWidth = 0x04;
inline constexpr uint8_t kSetIfShift = 0x05;
inline constexpr uint8_t kSetFskShift = 0x06;
inline constexpr uint8_t kSetFrequency = 0x08;
inline constexpr uint8_t kLdb = 0x09;
inline constexpr uint8_t kFunction = 0x0A;
inline constexpr uint8_t kConfirm = 0x0B;
}  // namespace instruction

// Function codes of instruction 0A. Memory channels 1-16 are the channel
// less one (0-15), so channels 11 and 12 share their codes with LSB and
// USB.
namespace function {
inline constexpr uint8_t kModeBase = 0x10;  // + ModeCode: LSB USB CWW CWN AMW AMN FSK FM
inline constexpr uint8_t kStep100Up = 0x18;
inline constexpr uint8_t kToggleOffsetDisplay = 0x1B;
inline constexpr uint8_t kSelectRxM = 0x1C;
inline constexpr uint8_t kSelectRxV = 0x1D;
inline constexpr uint8_t kSelectMem = 0x1E;
inline constexpr uint8_t kSelectVfo = 0x1F;
inline constexpr uint8_t kStep100Down = 0x20;
inline constexpr uint8_t kSelectGen = 0x21;
inline constexpr uint8_t kSelectHam = 0x22;
inline constexpr uint8_t kSetUpperTab = 0x23;
inline constexpr uint8_t kSetLowerTab = 0x24;
inline constexpr uint8_t kToggleTabs = 0x25;
inline constexpr uint8_t kToggleRitTx = 0x26;
inline constexpr uint8_t kToggleRitRx = 0x27;
inline constexpr uint8_t kToggleMemoryLock = 0x28;
inline constexpr uint8_t kWriteMemory = 0x29;
inline constexpr uint8_t kStep5kDown = 0x2B;
inline constexpr uint8_t kStep5kUp = 0x2C;
inline constexpr uint8_t kBandDown = 0x2D;
inline constexpr uint8_t kBandUp = 0x2F;
}  // namespace function

// --- commands -------------------------------------------------------------------

struct CatCommand {
  std::array<uint8_t, kFrameLength> bytes;  // instruction first
  uint8_t replyLength;
};

// The five bytes as they go out on the line, instruction last.
using WireFrame = std::array<uint8_t, kFrameLength>;

inline constexpr CatCommand CatCmd(uint8_t instr, uint8_t param, uint8_t reply) {
  return {{instr, param, 0, 0, 0}, reply};
}

inline constexpr WireFrame WireOrder(const CatCommand& cmd) {
  WireFrame wire{};
  for (int i = 0; i < kFrameLength; ++i) wire[i] = cmd.bytes[kFrameLength - 1 - i];
  return wire;
}

inline constexpr CatCommand CmdToggleExtControl = CatCmd(instruction::kToggleExtControl, 0x00, 148);
inline constexpr CatCommand CmdReadStatus = CatCmd(instruction::kReadStatus, 0x00, 148);
inline constexpr CatCommand CmdStep10Up = CatCmd(instruction::kStep10Up, 0x00, 5);
inline constexpr CatCommand CmdStep10Down = CatCmd(instruction::kStep10Down, 0x00, 5);
inline constexpr CatCommand CmdSetIfWidth = CatCmd(instruction::kSetIfWidth, 127, 1);
inline constexpr CatCommand CmdSetIfShift = CatCmd(instruction::kSetIfShift, 15, 1);
inline constexpr CatCommand CmdSetFskShift = CatCmd(instruction::kSetFskShift, kFsk170, 1);
inline constexpr CatCommand CmdSetFrequency = CatCmd(instruction::kSetFrequency, 0x00, 5);
inline constexpr CatCommand CmdSelectChannel = CatCmd(instruction::kFunction, 0x00, 22);
inline constexpr CatCommand CmdSetMode = CatCmd(instruction::kFunction, function::kModeBase, 22);
inline constexpr CatCommand CmdStep100Up = CatCmd(instruction::kFunction, function::kStep100Up, 5);
inline constexpr CatCommand CmdToggleOffsetDisplay =
    CatCmd(instruction::kFunction, function::kToggleOffsetDisplay, 22);
inline constexpr CatCommand CmdSelectRxM = CatCmd(instruction::kFunction, function::kSelectRxM, 22);
inline constexpr CatCommand CmdSelectRxV = CatCmd(instruction::kFunction, function::kSelectRxV, 22);
inline constexpr CatCommand CmdSelectMem = CatCmd(instruction::kFunction, function::kSelectMem, 22);
inline constexpr CatCommand CmdSelectVfo = CatCmd(instruction::kFunction, function::kSelectVfo, 22);
inline constexpr CatCommand CmdStep100Down = CatCmd(instruction::kFunction, function::kStep100Down, 5);
inline constexpr CatCommand CmdSelectGen = CatCmd(instruction::kFunction, function::kSelectGen, 22);
inline constexpr CatCommand CmdSelectHam = CatCmd(instruction::kFunction, function::kSelectHam, 22);
inline constexpr CatCommand CmdSetUpperTab = CatCmd(instruction::kFunction, function::kSetUpperTab, 22);
inline constexpr CatCommand CmdSetLowerTab = CatCmd(instruction::kFunction, function::kSetLowerTab, 22);
inline constexpr CatCommand CmdToggleTabs = CatCmd(instruction::kFunction, function::kToggleTabs, 22);
inline constexpr CatCommand CmdToggleRitTx = CatCmd(instruction::kFunction, function::kToggleRitTx, 22);
inline constexpr CatCommand CmdToggleRitRx = CatCmd(instruction::kFunction, function::kToggleRitRx, 22);
inline constexpr CatCommand CmdToggleMemoryLock =
    CatCmd(instruction::kFunction, function::kToggleMemoryLock, 22);
inline constexpr CatCommand CmdWriteMemory = CatCmd(instruction::kFunction, function::kWriteMemory, 22);
inline constexpr CatCommand CmdStep5kDown = CatCmd(instruction::kFunction, function::kStep5kDown, 5);
inline constexpr CatCommand CmdStep5kUp = CatCmd(instruction::kFunction, function::kStep5kUp, 5);
inline constexpr CatCommand CmdBandDown = CatCmd(instruction::kFunction, function::kBandDown, 148);
inline constexpr CatCommand CmdBandUp = CatCmd(instruction::kFunction, function::kBandUp, 148);
inline constexpr CatCommand CmdConfirm = CatCmd(instruction::kConfirm, 0x00, 0);

struct NamedCommand {
  const char* name;
  CatCommand command;
};

// Every command of the table above, for tables and transcripts.
inline constexpr NamedCommand kCommandTable[] = {
    {"CmdToggleExtControl", CmdToggleExtControl},
    {"CmdReadStatus", CmdReadStatus},
    {"CmdStep10Up", CmdStep10Up},
    {"CmdStep10Down", CmdStep10Down},
    {"CmdSetIfWidth", CmdSetIfWidth},
    {"CmdSetIfShift", CmdSetIfShift},
    {"CmdSetFskShift", CmdSetFskShift},
    {"CmdSetFrequency", CmdSetFrequency},
    {"CmdSelectChannel", CmdSelectChannel},
    {"CmdSetMode", CmdSetMode},
    {"CmdStep100Up", CmdStep100Up},
    {"CmdToggleOffsetDisplay", CmdToggleOffsetDisplay},
    {"CmdSelectRxM", CmdSelectRxM},
    {"CmdSelectRxV", CmdSelectRxV},
    {"CmdSelectMem", CmdSelectMem},
    {"CmdSelectVfo", CmdSelectVfo},
    {"CmdStep100Down", CmdStep100Down},
    {"CmdSelectGen", CmdSelectGen},
    {"CmdSelectHam", CmdSelectHam},
    {"CmdSetUpperTab", CmdSetUpperTab},
    {"CmdSetLowerTab", CmdSetLowerTab},
    {"CmdToggleTabs", CmdToggleTabs},
    {"CmdToggleRitTx", CmdToggleRitTx},
    {"CmdToggleRitRx", CmdToggleRitRx},
    {"CmdToggleMemoryLock", CmdToggleMemoryLock},
    {"CmdWriteMemory", CmdWriteMemory},
    {"CmdStep5kDown", CmdStep5kDown},
    {"CmdStep5kUp", CmdStep5kUp},
    {"CmdBandDown", CmdBandDown},
    {"CmdBandUp", CmdBandUp},
};

// The name of a command in held order, as the table above has it:
// "confirmation" for the confirmation frame, "unknown command" for five
// bytes the radio does not know. Instructions other than 0A are known by
// themselves; 0A by its function code, the memory channels and the modes by
// their ranges.
constexpr std::string_view CommandName(const std::array<uint8_t, kFrameLength>& held) {
  if (held == CmdConfirm.bytes) return "confirmation";
  uint8_t code = held[1];
  if (held[0] == instruction::kFunction) {
    if (code < function::kModeBase) {
      code = CmdSelectChannel.bytes[1];
    } else if (code <= function::kModeBase + 7) {
      code = CmdSetMode.bytes[1];
    }
  }
  for (const NamedCommand& entry : kCommandTable) {
    if (entry.command.bytes[0] != held[0]) continue;
    if (held[0] != instruction::kFunction || entry.command.bytes[1] == code) return entry.name;
  }
  return "unknown command";
}

// The length of the reply that follows a command in held order once it is
// confirmed, as the table above has it; 0 for a command the table does
// not know.
constexpr int ReplyLength(const std::array<uint8_t, kFrameLength>& held) {
  const std::string_view name = CommandName(held);
  for (const NamedCommand& entry : kCommandTable) {
    if (name == entry.name) return entry.command.replyLength;
  }
  return 0;
}

// A command with its variable byte (channel, mode, width, shift, FSK code).
inline constexpr CatCommand WithParam(CatCommand cmd, uint8_t param) {
  cmd.bytes[1] = param;
  return cmd;
}

// CmdSetFrequency for a Bcd4Freq, most significant pair first.
inline constexpr CatCommand WithFrequency(CatCommand cmd, const Bcd4Freq& bcd) {
  for (int i = 0; i < 4; ++i) cmd.bytes[1 + i] = bcd[i];
  return cmd;
}

inline constexpr uint8_t ModeParam(ModeCode mode) {
  return static_cast<uint8_t>(function::kModeBase + static_cast<uint8_t>(mode));
}
inline constexpr CatCommand ModeCommand(ModeCode mode) {
  return WithParam(CmdSetMode, ModeParam(mode));
}
inline constexpr bool IsModeCommand(const std::array<uint8_t, kFrameLength>& bytes) {
  return bytes[0] == instruction::kFunction && bytes[1] >= function::kModeBase &&
         bytes[1] <= function::kModeBase + 7;
}

}  // namespace ft980
