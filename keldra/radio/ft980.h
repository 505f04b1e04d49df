// The FT-980 as keldra knows it, in one place: the CAT line, the exchange's
// attempts and time-outs, the positions of the 148-position status block
// and the command table.
//
//   1       txFlags (bit 0 transmitting)     23      ifWidth (0-254, 127 centre)
//   2-5     operatingFreq (Bcd4Freq)         24      fskShift (0/C0 170, 40 425, 80 850 Hz)
//   6       operatingMode (ModeCode)         26      ifShift (0-30, 15 centre)
//   7       operatingBand (80 HAM, 0 GEN)    27      extControl (1 = external control)
//   8-11    upperTab                         29      memoryMode
//   12-15   lowerTab                         31-34   memoryFreq
//   16      memoryChannel (0-15)             35-38   memoryClarifier
//   18      offsetDisplay                    39      vfoMode
//   19      selection (VFO MEM RxM RxV)      40      vfoBand
//   20      tabsActive                       41-44   hamVfoFreq
//   21      ritState (0, 20, 40, 60 hex)     45-48   genVfoFreq
//   22      memoryShift (0 = locked)         49-52   vfoClarifier
//   53-148  channel c (1-16) at 6c+47: mode, band, Bcd4Freq
//
// Positions 1-52 are a setup (SavedSetup). A Bcd4Freq is 8 packed BCD
// digits, most significant pair at the lowest position, in 10 Hz units.
//
// A command is five bytes held instruction first plus the length of the
// reply that confirms it; on the wire the bytes go out in reverse,
// instruction last. The radio echoes every frame; the confirmation frame
// 00 00 00 00 0B makes it act and answer.
#pragma once

#include <array>
#include <cstdint>

namespace keldra {

// --- the line and the exchange ----------------------------------------------

inline constexpr int32_t kCatBaud = 4800;
inline constexpr int kCatDataBits = 8;
inline constexpr char kCatParity = 'N';
inline constexpr int kCatStopBits = 2;
// The driver's rings: one full status block in, one frame out.
inline constexpr uint16_t kCatRxRing = 148;
inline constexpr uint16_t kCatTxRing = 5;
inline constexpr int kFrameLength = 5;
inline constexpr int kCatAttempts = 3;
// The wait for each byte of an echo or a reply, in BIOS ticks (PORTTIME=).
inline constexpr int kDefaultPortTimeTicks = 6;
inline constexpr int kMaxPortTimeTicks = 60;

// --- codes the radio reports and takes --------------------------------------

enum class ModeCode : uint8_t { Lsb = 0, Usb, Cww, Cwn, Amw, Amn, Fsk, Fm };
// The clarifier reaches 10 kHz either way, in 10 Hz units.
inline constexpr int32_t kClarifierLimit10Hz = 1000;
enum class Selection : uint8_t { Vfo = 0, Mem, RxM, RxV };
inline constexpr uint8_t kBandHam = 128;
inline constexpr uint8_t kBandGen = 0;

// --- the status block ---------------------------------------------------------

inline constexpr int kStatusLength = 148;
inline constexpr int kSetupLength = 52;

struct StatusField {
  int position;  // 1-based
  int length;    // 1 for a byte, 4 for a Bcd4Freq
};

namespace status {
inline constexpr StatusField kTxFlags{1, 1};
inline constexpr StatusField kOperatingFreq{2, 4};
inline constexpr StatusField kOperatingMode{6, 1};
inline constexpr StatusField kOperatingBand{7, 1};
inline constexpr StatusField kUpperTab{8, 4};
inline constexpr StatusField kLowerTab{12, 4};
inline constexpr StatusField kMemoryChannel{16, 1};
inline constexpr StatusField kOffsetDisplay{18, 1};
inline constexpr StatusField kSelection{19, 1};
inline constexpr StatusField kTabsActive{20, 1};
inline constexpr StatusField kRitState{21, 1};
inline constexpr StatusField kMemoryShift{22, 1};
inline constexpr StatusField kIfWidth{23, 1};
inline constexpr StatusField kFskShift{24, 1};
inline constexpr StatusField kIfShift{26, 1};
inline constexpr StatusField kExtControl{27, 1};
inline constexpr StatusField kMemoryMode{29, 1};
inline constexpr StatusField kMemoryFreq{31, 4};
inline constexpr StatusField kMemoryClarifier{35, 4};
inline constexpr StatusField kVfoMode{39, 1};
inline constexpr StatusField kVfoBand{40, 1};
inline constexpr StatusField kHamVfoFreq{41, 4};
inline constexpr StatusField kGenVfoFreq{45, 4};
inline constexpr StatusField kVfoClarifier{49, 4};
// Memory channel c (1-16): mode, band, then its frequency.
inline constexpr int kChannelCount = 16;
inline constexpr int ChannelPosition(int c) {
  return 6 * c + 47;
}

inline constexpr StatusField kFields[] = {
    kTxFlags,         kOperatingFreq, kOperatingMode, kOperatingBand, kUpperTab,   kLowerTab,
    kMemoryChannel,   kOffsetDisplay, kSelection,     kTabsActive,    kRitState,   kMemoryShift,
    kIfWidth,         kFskShift,      kIfShift,       kExtControl,    kMemoryMode, kMemoryFreq,
    kMemoryClarifier, kVfoMode,       kVfoBand,       kHamVfoFreq,    kGenVfoFreq, kVfoClarifier,
};

// The named fields come in order, do not overlap and end where the setup
// ends; the channels fill the rest of the block exactly.
constexpr bool FieldsFitTheBlock() {
  int next = 1;
  for (const StatusField& field : kFields) {
    if (field.position < next || (field.length != 1 && field.length != 4)) return false;
    next = field.position + field.length;
  }
  return next == kSetupLength + 1 && ChannelPosition(1) == kSetupLength + 1 &&
         ChannelPosition(kChannelCount) + 5 == kStatusLength;
}
static_assert(FieldsFitTheBlock(), "the status fields do not fit the 148-position block");
}  // namespace status

// --- the commands -------------------------------------------------------------

struct CatCommand {
  std::array<uint8_t, kFrameLength> bytes;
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

struct NamedCommand {
  const char* name;
  CatCommand command;
};

// Every command keldra sends, for tables and transcripts.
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

// The mode command's variable byte is 10 hex plus the ModeCode.
inline constexpr uint8_t kModeParamBase = 0x10;
inline constexpr CatCommand ModeCommand(ModeCode mode) {
  return WithParam(CmdSetMode, static_cast<uint8_t>(kModeParamBase + static_cast<uint8_t>(mode)));
}
inline constexpr bool IsModeCommand(const std::array<uint8_t, kFrameLength>& bytes) {
  return bytes[0] == 0x0A && bytes[1] >= kModeParamBase && bytes[1] <= kModeParamBase + 7;
}

// The status position a one-byte reply refreshes, by instruction; 0 for
// none.
inline constexpr int SingleByteReplyPosition(uint8_t instruction) {
  switch (instruction) {
    case 0x04: return status::kIfWidth.position;
    case 0x05: return status::kIfShift.position;
    case 0x06: return status::kFskShift.position;
    default: return 0;
  }
}

}  // namespace keldra
