#include "keldra/main_loop/command_line_reader.h"

#include <algorithm>

#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/sound.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {
namespace ch = platform::ch;
constexpr int kFirstColumn = 20;
constexpr int kRow = 25;
// The message line's 61 columns less the one the cursor stands in.
constexpr size_t kShownColumns = 60;

// Characters that go into the line. Esc is kept, as the line has always
// taken it: a typed step that holds one is not understood.
bool TakenIntoLine(uint8_t c) {
  return c == ch::kEsc || (c >= ' ' && c != ch::kCtrlBackspace);
}
}  // namespace

std::string CommandLineReader::ReadCommandLine() {
  std::string line;
  cursor_.RestoreCursor();
  Echo(line);
  for (;;) {
    const platform::Key key = machine_.ReadKey();
    if (key.ch == ch::kEnter) break;
    if (key.ch == 0) continue;  // extended keys have no place in the line
    if (key.ch == ch::kBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (TakenIntoLine(key.ch) && line.size() < kMaxLength) {
      line += static_cast<char>(key.ch);
    } else {
      sound_.Beep();
      continue;
    }
    Echo(line);
  }
  cursor_.HideCursor();
  std::transform(line.begin(), line.end(), line.begin(),
                 [](char c) { return static_cast<char>(UpperCaseKey(static_cast<uint8_t>(c))); });
  return line;
}

void CommandLineReader::Echo(const std::string& line) {
  const size_t shown = std::min(line.size(), kShownColumns);
  std::string text = line.substr(line.size() - shown);
  text.resize(kShownColumns + 1, ' ');
  window_.PutText(kFirstColumn, kRow, text);
  window_.GotoXY(static_cast<int>(shown) + 1, 1);
}

}  // namespace keldra
