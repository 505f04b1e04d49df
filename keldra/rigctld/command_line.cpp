#include "keldra/rigctld/command_line.h"

#include <charconv>
#include <cmath>

#include "keldra/rigctld/names.h"

namespace keldra::rigctld {

namespace {

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r';
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

const CommandInfo* FindCommand(std::string_view word) {
  // A lone backslash counts as a short form and matches no row.
  const bool longForm = word.size() > 1 && word.front() == '\\';
  for (const CommandInfo& info : kCommands) {
    // The zero test keeps a word of one NUL character from matching the rows without a short name.
    if (longForm ? !info.longName.empty() && info.longName == word.substr(1)
                 : word.size() == 1 && info.shortName != 0 && info.shortName == word.front()) {
      return &info;
    }
  }
  return nullptr;
}

// from_chars takes no leading '+'.
std::string_view WithoutPlus(std::string_view word) {
  // "+5" becomes "5"; "+-5" keeps its plus, so from_chars refuses it instead of reading -5.
  return word.size() > 1 && word.front() == '+' && word[1] != '-' ? word.substr(1) : word;
}

// The characters that ask for the extended answer, '+' with its items on
// lines of their own, the others as the separator of one line.
char SeparatorFor(char ch) {
  switch (ch) {
    case '+': return '\n';
    case ';':
    case '|':
    case ',': return ch;
    default: return 0;
  }
}

}  // namespace

CommandLine ParseCommandLine(std::string_view line) {
  CommandLine parsed;
  std::vector<std::string_view> words = SplitWords(line);
  if (words.empty()) return parsed;
  std::string_view& first = words.front();
  if (first.size() > 1 && SeparatorFor(first.front()) != 0) {
    parsed.separator = SeparatorFor(first.front());
    first.remove_prefix(1);
  }
  parsed.command = FindCommand(first);
  if (!parsed.command) {
    parsed.kind = CommandLine::Kind::Unknown;
    return parsed;
  }
  parsed.kind = CommandLine::Kind::Command;
  auto rest = words.begin() + 1;
  // A VFO word stands first when there are more words than the command
  // needs and the first names a VFO: "f VFOB", "F VFOA 14074000", and
  // "V VFOB" alone is the VFO to select.
  const auto count = static_cast<int>(words.end() - rest);
  if (parsed.command->takesVfo && count > parsed.command->minArgs && ParseVfoWord(*rest)) {
    parsed.vfoWord = *rest;
    ++rest;
  }
  parsed.args.assign(rest, words.end());
  return parsed;
}

std::optional<int64_t> ParseInteger(std::string_view word) {
  word = WithoutPlus(word);
  int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end || word.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(std::string_view word) {
  word = WithoutPlus(word);
  double value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || ptr != end || word.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace keldra::rigctld
