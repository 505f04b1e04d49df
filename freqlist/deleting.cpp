// D: a listing taken out after a confirmation; the listings above it move
// down one slot.
#include <string>

#include "freqlist/freqlist.h"
#include "freqlist/frequency_text.h"

namespace freqlist {

void Freqlist::DeleteListing() {
  Blank(19, 50, 29);
  WriteAt(19, 50, "Slot to delete - ");
  const int n = WholeNumber(ReadInputField(19, 67, 2));
  Blank(19, 50, 29);
  // Slot 0, a negative one, one above the last listing or above 80 alike.
  if (n < 1 || n > table_.listingCount()) {
    RefuseEmptySlot();
    return;
  }
  currentPage_ = PageOfSlot(n);
  ShowPage(currentPage_);
  WriteAt(19, 50, "Slot number - " + (" " + std::to_string(n) + " "));
  const std::string answer = ReadLineAt(21, 50, "Ok to delete? [Y or N]- ");
  if (answer == "Y" || answer == "y") {
    table_.Delete(n);
    DrawAllPages();
    currentPage_ = 1;
    return;
  }
  Blank(19, 50, 29);
  Blank(21, 50, 29);
}

}  // namespace freqlist
