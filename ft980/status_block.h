// The FT-980's 148-position status block, as a program holds it: position 1
// is the last byte on the wire. A reply of 1, 5, 22 or 148 bytes refreshes
// positions from 1 up (a one-byte reply refreshes the position of its
// command instead).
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
// Positions 1-52 are a setup.
#pragma once

#include <cstdint>

#include "ft980/cat.h"

namespace ft980 {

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

// The status position a one-byte reply refreshes, by instruction; 0 for
// none.
inline constexpr int SingleByteReplyPosition(uint8_t instr) {
  switch (instr) {
    case instruction::kSetIfWidth: return status::kIfWidth.position;
    case instruction::kSetIfShift: return status::kIfShift.position;
    case instruction::kSetFskShift: return status::kFskShift.position;
    default: return 0;
  }
}

}  // namespace ft980
