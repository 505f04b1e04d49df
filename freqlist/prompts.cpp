/*
 * Console input and output for a program that places text by row and column. The input field is
 * drawn, read key by key and then blanked through the two writing helpers, while the line prompt
 * leaves echo and editing to the console's own line input. Both readers leave the cursor hidden.
 */
#include "freqlist/prompts.h"

#include "platform/pc_keys.h"

namespace freqlist {

namespace {

constexpr char kSmallSquare = static_cast<char>(254);

}  // namespace

void WriteAt(platform::Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Print(text);
}

void Blank(platform::Console& console, int row, int column, int width) {
  WriteAt(console, row, column, std::string(static_cast<size_t>(width), ' '));
}

std::string ReadInputField(platform::Console& console, int row, int column, int width) {
  std::string field(static_cast<size_t>(width), kSmallSquare);
  size_t position = 0;
  console.ShowCursor(false);
  while (position < field.size()) {
    // The whole field is redrawn on each pass, so a typed or erased character shows up on the next
    // one.
    WriteAt(console, row, column, field);
    const platform::Key key = console.ReadKey();
    if (key.ch == platform::ch::kEnter) break;
    if (key.ch == platform::ch::kBackspace) {
      if (position > 0) field[--position] = kSmallSquare;
      continue;
    }
    if (key.ch < ' ' || key.ch == ' ' || key.ch == '"') continue;
    field[position++] = static_cast<char>(key.ch);
  }
  Blank(console, row, column, width);
  // Cuts off the unused squares: "7" in a field of two gives "7".
  return field.substr(0, position);
}

std::string ReadLineAt(platform::Console& console, int row, int column, std::string_view prompt) {
  console.Locate(row, column);
  console.ShowCursor(true);
  // No line from the console counts as an empty answer.
  std::string line = console.InputLine(std::string(prompt) + "? ").value_or("");
  console.ShowCursor(false);
  const size_t first = line.find_first_not_of(' ');
  // A blank line has no first character, and substr would throw on npos.
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace freqlist
