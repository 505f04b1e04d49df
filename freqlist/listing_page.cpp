/*
 * Draws one page of the listing table into its own display page: title, rule, twenty slot lines
 * and the command legend. The slot lines come from the table and the legend from kMenuKeys, so a
 * page must be drawn again after its listings change.
 */
#include "freqlist/listing_page.h"

#include <cstdio>
#include <string>

#include "freqlist/menu_keys.h"
#include "freqlist/prompts.h"

namespace freqlist {

namespace {

constexpr std::string_view kTitle = "  *  *  *  * The  - DORVA -  CAT SYSTEM FOR THE FT-980 *  *  *  *";
constexpr std::string_view kLegendTitle = " - - - Ledgend - - -";
constexpr int kFirstSlotRow = 3;
constexpr int kLegendColumn = 50;

// n in 2 columns, " - ", the description in 22, the frequency in 9 and the
// mode in 3, a blank between them.
std::string SlotLine(int n, const Listing& listing) {
  char line[64];
  // Each text is both padded and cut to its width, so a line is always 41 columns and stops short
  // of the legend at column 50.
  std::snprintf(line, sizeof line, "%2d - %-22.22s %-9.9s %-3.3s", n, listing.description.c_str(),
                listing.frequencyText.c_str(), listing.modeText.c_str());
  return line;
}

}  // namespace

void DrawListingPage(platform::Console& console, platform::Video& video, const ListingTable& table, int k) {
  video.SetActivePage(k - 1);
  console.SetColour(kPageForeground, kPageBackground);
  console.Clear();
  WriteAt(console, 1, 1, kTitle);
  WriteAt(console, 2, 1, std::string(platform::Video::kColumns, '-'));
  for (int i = 0; i < kSlotsPerPage; ++i) {
    // Page 3 starts at 20 * 2 + 1 = 41.
    const int n = kSlotsPerPage * (k - 1) + 1 + i;
    WriteAt(console, kFirstSlotRow + i, 1, SlotLine(n, table.Slot(n)));
  }
  WriteAt(console, kFirstSlotRow, kLegendColumn, kLegendTitle);
  for (size_t i = 0; i < kMenuKeys.size(); ++i) {
    WriteAt(console, kFirstSlotRow + 1 + static_cast<int>(i), kLegendColumn, kMenuKeys[i].legend);
  }
}

}  // namespace freqlist
