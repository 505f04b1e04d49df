// FT-980.DAT, the listings on disk: one line per listing in slot order,
// the three texts in double quotes, separated by commas, CR LF at the end:
//
//   "DX","014.19500","USB"
//
// A listing too long for one line of 255 characters (only a file made by
// hand holds one) has each field on a line of its own. No header, count or
// checksum. The file is read once at start and written whole when the
// program is left; a new text is written beside the old one and takes its
// place only when all of it is on the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "freqlist/listings.h"
#include "platform/dos.h"

namespace freqlist {

inline constexpr std::string_view kDataFileName = "FT-980.DAT";
// Where the new text is written before it replaces the old one.
inline constexpr std::string_view kNewDataFileName = "FT-980.$$$";

// The lines of one listing, without their line ends: the three fields on
// one line when it can hold them, else on as many lines as they need. A
// field is written in quotes; a field holding a quote is written without
// them, and a field too long for its quotes with only the opening one, at
// the end of its line. No line is longer than the reader takes whole. None
// when a field cannot be written so that it reads back as it is (no field
// read from the file or typed is such a field).
std::optional<std::vector<std::string>> ListingLines(const Listing& listing);
// The fields of one line: separated by commas, a quoted field taken without
// its quotes (what follows its closing quote up to the comma is dropped),
// an unquoted one without the blanks around it. A blank line holds none,
// and a comma at the end of a line starts no field there.
std::vector<std::string> LineFields(std::string_view line);

// Reads the listings into an empty table. A missing file is an empty one.
// False, with a sentence for the operator, when the file cannot be read,
// has a line too long to be read whole, ends in the middle of a listing or
// holds more than 80 of them.
bool ReadListingFile(platform::Dos& dos, ListingTable& table, std::string& problem);

// Writes the table in the place of the old file. False with the reason (the
// DOS result's words, or the listing that cannot be written) when any step
// failed; the old file then stands as it was and nothing new is left beside
// it.
bool SaveListingFile(platform::Dos& dos, const ListingTable& table, std::string& reason);

}  // namespace freqlist
