// How keldra runs the FT-980's CAT line: the driver's rings and the wait
// for each byte. keldra speaks the radio's vocabulary
// (its commands, codes, status positions and BCD frequencies, ft980/)
// unqualified.
#pragma once

#include <cstdint>

#include "ft980/bcd.h"
#include "ft980/cat.h"
#include "ft980/status_block.h"

namespace keldra {

using namespace ::ft980;

// The driver's rings: one full status block in, one frame out.
inline constexpr uint16_t kCatRxRing = 148;
inline constexpr uint16_t kCatTxRing = 5;
// The wait for each byte of an echo or a reply, in BIOS ticks (PORTTIME=).
inline constexpr int kDefaultPortTimeTicks = 6;
inline constexpr int kMaxPortTimeTicks = 60;

}  // namespace keldra
