// The listing table: up to 80 named frequencies, each with a receive mode,
// in slots 1 to listingCount in ascending order of their descriptions; the
// slots above are empty.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace freqlist {

struct Listing {
  std::string description;    // as typed, up to 22 characters; empty: an empty slot
  std::string frequencyText;  // MHz as "014.19500": 3 digits, a point, 5 digits
  std::string modeText;       // "LSB" ... "FM." (the mode table)
  bool operator==(const Listing&) const = default;
};

// Descriptions compare by character codes as unsigned bytes, left to right,
// a text that is the start of another first; upper and lower case differ.
bool DescriptionLess(std::string_view a, std::string_view b);

class ListingTable {
 public:
  static constexpr int kSlots = 80;

  int listingCount() const { return listingCount_; }
  // Slots 1 to listingCount.
  std::vector<Listing> Listings() const { return {slots_.begin(), slots_.begin() + listingCount_}; }
  bool Full() const { return listingCount_ == kSlots; }
  // Slot n (1 to 80); an empty listing for any other n.
  const Listing& Slot(int n) const;
  // The slot holds a listing with a description (what S can tune to).
  bool HasDescription(int n) const { return !Slot(n).description.empty(); }

  // Into its place in the order, after every listing with an equal
  // description; the slot it took. The table must not be full.
  int Insert(const Listing& listing);
  // At slot listingCount + 1, as the data file lists them.
  void Append(const Listing& listing);
  // Slots n + 1 to 80 move one down; n must hold a listing.
  void Delete(int n);

 private:
  std::array<Listing, kSlots> slots_{};
  int listingCount_ = 0;
};

// The page (1 to 4) that shows slot n.
constexpr int PageOfSlot(int n) {
  return (n - 1) / 20 + 1;
}

}  // namespace freqlist
