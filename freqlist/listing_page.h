// The four listing pages, each 20 slots beside the legend of the commands,
// yellow on red. The program keeps all four drawn in the display pages of
// video memory and switches the one on show.
//
//    1  "  *  *  *  * The  - DORVA -  CAT SYSTEM FOR THE FT-980 ..."   ###.#####
//    2  --------------------------------------------------------------------------------
//    3   1 - DX                     014.19500 USB        - - - Ledgend - - -
//    4   2 - ...                                         A - Add new listing
//   ...                                                  ... (to row 18)
//   22  20 -
#pragma once

#include "freqlist/listings.h"
#include "platform/console.h"
#include "platform/video.h"

namespace freqlist {

inline constexpr int kPages = 4;
inline constexpr int kSlotsPerPage = 20;
inline constexpr int kPageForeground = 14;
inline constexpr int kPageBackground = 4;

// Draws page k (1 to 4) on display page k - 1; the page on show stays.
void DrawListingPage(platform::Console& console, platform::Video& video, const ListingTable& table, int k);

}  // namespace freqlist
