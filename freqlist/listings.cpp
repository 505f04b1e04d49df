#include "freqlist/listings.h"

#include <algorithm>

namespace freqlist {

bool DescriptionLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

const Listing& ListingTable::Slot(int n) const {
  static const Listing kEmpty;
  return n >= 1 && n <= kSlots ? slots_[n - 1] : kEmpty;
}

int ListingTable::Insert(const Listing& listing) {
  if (Full()) return 0;
  // From the top down, each listing whose description is greater moves one
  // slot up; the new one takes the slot freed last. A file put in order by
  // hand may be out of order, so the walk looks at every listing it passes
  // rather than searching.
  int slot = listingCount_ + 1;
  while (slot > 1 && DescriptionLess(listing.description, slots_[slot - 2].description)) {
    slots_[slot - 1] = std::move(slots_[slot - 2]);
    --slot;
  }
  slots_[slot - 1] = listing;
  ++listingCount_;
  return slot;
}

void ListingTable::Append(const Listing& listing) {
  if (Full()) return;
  slots_[listingCount_++] = listing;
}

void ListingTable::Delete(int n) {
  if (n < 1 || n > listingCount_) return;
  std::move(slots_.begin() + n, slots_.end(), slots_.begin() + n - 1);
  slots_.back() = Listing{};
  --listingCount_;
}

}  // namespace freqlist
