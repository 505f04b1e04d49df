// How the lines of a menu file read: comments, entry headers, entry marks.
#pragma once

#include <string>

namespace keldra {

inline bool IsMenuComment(const std::string& line) {
  return !line.empty() && line.front() == '*';
}

// A line that holds "[" (not in a comment): an entry's header, or the line
// that ends an entry.
inline bool IsEntryLine(const std::string& line) {
  return !IsMenuComment(line) && line.find('[') != std::string::npos;
}

// "[n]" as an entry is found by.
inline std::string EntryMark(int n) {
  return "[" + std::to_string(n) + "]";
}

}  // namespace keldra
