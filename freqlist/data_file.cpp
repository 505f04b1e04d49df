#include "freqlist/data_file.h"

namespace freqlist {

namespace {

constexpr size_t kFieldsPerListing = 3;
// The reader takes lines of at most this length whole.
constexpr size_t kLineLength = platform::Dos::kMaxLineLength;
constexpr char kQuote = '"';

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// A field as it stands in a line; an open one runs to the end of its line.
struct WrittenField {
  std::string text;
  bool open = false;
};

// The first form of a field that the reader takes back as the same text:
// - in quotes, when it holds none and they fit on the line;
// - bare, for a field holding a quote: the reader takes a bare field up to
//   the next comma without the blanks around it, and one that starts with
//   a quote is no bare field;
// - the opening quote only, for a field one character too long for both:
//   the reader closes it at the end of its line.
std::optional<WrittenField> WrittenForm(const std::string& field) {
  // Line ends and the Ctrl-Z that ends a text file never come back.
  if (field.find_first_of("\r\n\x1A") != std::string::npos) return std::nullopt;
  const bool quoted = field.find(kQuote) != std::string::npos;
  if (!quoted && field.size() + 2 <= kLineLength) return WrittenField{kQuote + field + kQuote};
  const bool bare = !field.empty() && field.size() <= kLineLength && field.front() != kQuote &&
                    !Blank(field.front()) && !Blank(field.back()) && field.find(',') == std::string::npos;
  if (bare) return WrittenField{field};
  if (!quoted && field.size() + 1 <= kLineLength) return WrittenField{kQuote + field, true};
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> ListingLines(const Listing& listing) {
  std::vector<WrittenField> forms;
  for (const std::string* field : {&listing.description, &listing.frequencyText, &listing.modeText}) {
    std::optional<WrittenField> form = WrittenForm(*field);
    if (!form) return std::nullopt;
    forms.push_back(std::move(*form));
  }
  const std::string line = forms[0].text + ',' + forms[1].text + ',' + forms[2].text;
  if (!forms[0].open && !forms[1].open && line.size() <= kLineLength) return std::vector<std::string>{line};
  // Each field on a line of its own; a comma after a field that is not
  // open says that the listing goes on below.
  std::vector<std::string> lines;
  for (size_t i = 0; i < forms.size(); ++i) {
    const bool last = i + 1 == forms.size();
    if (!last && !forms[i].open && forms[i].text.size() < kLineLength) forms[i].text += ',';
    lines.push_back(std::move(forms[i].text));
  }
  return lines;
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
  int lineNumber = 0;
  bool cut = false;
  while (dos.ReadLine(file, line, &cut)) {
    ++lineNumber;
    if (cut) break;
    for (std::string& field : LineFields(line)) fields.push_back(std::move(field));
  }
  const int result = dos.TakeResult();
  dos.Close(file);
  dos.TakeResult();
  if (result != platform::Dos::kOk) {
    problem = "Could not read " + name + ": " + platform::Dos::ResultText(result);
    return false;
  }

  const std::string untouched = "; the file is left as it is";
  // What stands beyond the end of a cut line would be lost by a save.
  if (cut) {
    problem = "Line " + std::to_string(lineNumber) + " of " + name + " is longer than " +
              std::to_string(kLineLength) + " characters" + untouched;
    return false;
  }
  const size_t listings = (fields.size() + kFieldsPerListing - 1) / kFieldsPerListing;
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
  std::vector<std::string> lines;
  for (int n = 1; n <= table.listingCount(); ++n) {
    std::optional<std::vector<std::string>> listing = ListingLines(table.Slot(n));
    if (!listing) {
      reason = "listing " + std::to_string(n) + " cannot be written as it stands";
      return false;
    }
    lines.insert(lines.end(), listing->begin(), listing->end());
  }
  Dos::Handle file = dos.Open(kNewDataFileName, platform::OpenMode::Create);
  if (file == Dos::kNoHandle) return fail(dos.TakeResult());
  bool written = true;
  for (size_t i = 0; i < lines.size() && written; ++i) written = dos.WriteLine(file, lines[i]);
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
