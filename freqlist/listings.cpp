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
  auto end = slots_.begin() + listingCount_;
  // After the last description that is not greater than the new one.
  auto place = std::upper_bound(slots_.begin(), end, listing, [](const Listing& a, const Listing& b) {
    return DescriptionLess(a.description, b.description);
  });
  std::move_backward(place, end, end + 1);
  *place = listing;
  ++listingCount_;
  return static_cast<int>(place - slots_.begin()) + 1;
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
