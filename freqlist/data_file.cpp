#include "freqlist/data_file.h"

namespace freqlist {

namespace {

constexpr size_t kFieldsPerListing = 3;

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string ListingLine(const Listing& listing) {
  return "\"" + listing.description + "\",\"" + listing.frequencyText + "\",\"" + listing.modeText + "\"";
}

std::vector<std::string> LineFields(std::string_view line) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < line.size() && Blank(line[i])) ++i;
  if (i == line.size()) return fields;
  for (;;) {
    while (i < line.size() && Blank(line[i])) ++i;
    // After a comma at the end of a line the next field is on the next.
    if (i == line.size() && !fields.empty()) return fields;
    size_t comma;
    if (i < line.size() && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      fields.emplace_back(line.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
      comma = close == std::string_view::npos ? close : line.find(',', close + 1);
    } else {
      comma = line.find(',', i);
      std::string_view field = line.substr(i, comma == std::string_view::npos ? comma : comma - i);
      while (!field.empty() && Blank(field.back())) field.remove_suffix(1);
      fields.emplace_back(field);
    }
    if (comma == std::string_view::npos) return fields;
    i = comma + 1;
  }
}

bool ReadListingFile(platform::Dos& dos, ListingTable& table, std::string& problem) {
  const std::string name(kDataFileName);
  platform::Dos::Handle file = dos.Open(kDataFileName, platform::OpenMode::Read);
  if (file == platform::Dos::kNoHandle) {
    const int result = dos.TakeResult();
    if (result == platform::Dos::kFileNotFound) return true;
    problem = "Could not read " + name + ": " + platform::Dos::ResultText(result);
    return false;
  }
  // A listing's fields may stand on more than one line: they are taken in
  // order, three at a time.
  std::vector<std::string> fields;
  std::string line;
  while (dos.ReadLine(file, line)) {
    for (std::string& field : LineFields(line)) fields.push_back(std::move(field));
  }
  const int result = dos.TakeResult();
  dos.Close(file);
  dos.TakeResult();
  if (result != platform::Dos::kOk) {
    problem = "Could not read " + name + ": " + platform::Dos::ResultText(result);
    return false;
  }

  const size_t listings = (fields.size() + kFieldsPerListing - 1) / kFieldsPerListing;
  const std::string untouched = "; the file is left as it is";
  if (fields.size() % kFieldsPerListing != 0) {
    problem = name + " ends in the middle of listing " + std::to_string(listings) + untouched;
    return false;
  }
  if (listings > static_cast<size_t>(ListingTable::kSlots)) {
    problem = name + " holds " + std::to_string(listings) + " listings, more than " +
              std::to_string(ListingTable::kSlots) + untouched;
    return false;
  }
  for (size_t i = 0; i < fields.size(); i += kFieldsPerListing) {
    table.Append({fields[i], fields[i + 1], fields[i + 2]});
  }
  return true;
}

bool SaveListingFile(platform::Dos& dos, const ListingTable& table, std::string& reason) {
  using platform::Dos;
  auto fail = [&](int result) {
    reason = Dos::ResultText(result);
    if (dos.Exists(kNewDataFileName)) dos.Delete(kNewDataFileName);
    dos.TakeResult();
    return false;
  };
  Dos::Handle file = dos.Open(kNewDataFileName, platform::OpenMode::Create);
  if (file == Dos::kNoHandle) return fail(dos.TakeResult());
  bool written = true;
  for (int n = 1; n <= table.listingCount() && written; ++n)
    written = dos.WriteLine(file, ListingLine(table.Slot(n)));
  if (written) written = dos.Commit(file);
  int result = dos.TakeResult();
  dos.Close(file);
  const int closed = dos.TakeResult();
  if (result == Dos::kOk) result = closed;
  if (result != Dos::kOk) return fail(result);
  if (!dos.Replace(kNewDataFileName, kDataFileName)) return fail(dos.TakeResult());
  return true;
}

}  // namespace freqlist
