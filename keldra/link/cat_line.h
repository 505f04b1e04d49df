// How keldra runs the FT-980's CAT line: the driver's rings and the wait
// for each byte. keldra speaks the radio's vocabulary (its commands, codes,
// status positions and BCD frequencies, ft980/): the words it uses
// everywhere are declared here.
#pragma once

#include <cstdint>

#include "ft980/bcd.h"
#include "ft980/cat.h"
#include "ft980/status_block.h"

namespace keldra {

// The radio's words keldra uses unqualified; anything else of ft980/ is
// named with its namespace where it is used.
using ::ft980::Bcd4Freq;
using ::ft980::BcdDigits;
using ::ft980::BcdFromUnits;
using ::ft980::UnitsFromBcd;

using ::ft980::kBandGen;
using ::ft980::kBandHam;
using ::ft980::kFrameLength;
using ::ft980::ModeCode;
using ::ft980::Selection;

using ::ft980::kSetupLength;
using ::ft980::kStatusLength;
using ::ft980::StatusField;
namespace status = ::ft980::status;

using ::ft980::CatCommand;
using ::ft980::CmdBandDown;
using ::ft980::CmdBandUp;
using ::ft980::CmdConfirm;
using ::ft980::CmdReadStatus;
using ::ft980::CmdSelectChannel;
using ::ft980::CmdSelectGen;
using ::ft980::CmdSelectHam;
using ::ft980::CmdSelectMem;
using ::ft980::CmdSelectRxM;
using ::ft980::CmdSelectRxV;
using ::ft980::CmdSelectVfo;
using ::ft980::CmdSetFrequency;
using ::ft980::CmdSetFskShift;
using ::ft980::CmdSetIfShift;
using ::ft980::CmdSetIfWidth;
using ::ft980::CmdSetLowerTab;
using ::ft980::CmdSetMode;
using ::ft980::CmdSetUpperTab;
using ::ft980::CmdStep100Down;
using ::ft980::CmdStep100Up;
using ::ft980::CmdStep10Down;
using ::ft980::CmdStep10Up;
using ::ft980::CmdStep5kDown;
using ::ft980::CmdStep5kUp;
using ::ft980::CmdToggleExtControl;
using ::ft980::CmdToggleMemoryLock;
using ::ft980::CmdToggleOffsetDisplay;
using ::ft980::CmdToggleRitRx;
using ::ft980::CmdToggleRitTx;
using ::ft980::CmdToggleTabs;
using ::ft980::CmdWriteMemory;
using ::ft980::ModeCommand;
using ::ft980::WithFrequency;
using ::ft980::WithParam;

// The driver's rings: one full status block in, one frame out.
inline constexpr uint16_t kCatRxRing = 148;
inline constexpr uint16_t kCatTxRing = 5;
// The wait for each byte of an echo or a reply, in BIOS ticks (PORTTIME=).
inline constexpr int kDefaultPortTimeTicks = 6;
inline constexpr int kMaxPortTimeTicks = 60;

}  // namespace keldra
