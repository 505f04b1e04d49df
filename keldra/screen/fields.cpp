// The three entry fields: a right-aligned integer (calculator style), a
// decimal number with its point fixed on the screen, and a wrapping text
// area. They draw at fixed screen positions in their own attribute, the way
// the video BIOS services would, and leave the window alone.
#include "keldra/screen/key_input.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

// Cells a word leaves when it moves to the next row of a text area: shown
// blank, and skipped by Backspace.
constexpr uint8_t kMarker = 255;

// Del arrives as an extended key, with ch 0, so it can only be told by its scan code. Both keys
// act alike in the two number fields; TextArea looks at Backspace alone.
bool IsDelete(const platform::Key& key) {
  return key.ch == platform::ch::kBackspace || (key.ch == 0 && key.scan == platform::scan::kDel);
}
bool IsDigit(uint8_t ch) {
  return ch >= '0' && ch <= '9';
}

void Put(platform::Video& video, int column, int row, uint8_t ch, uint8_t attr) {
  video.Put(column, row, {ch, attr});
}

void PlaceCursor(platform::Video& video, int column, int row) {
  video.cursorColumn = column;
  video.cursorRow = row;
}

// Right-aligned entry ending at a fixed cell: typed characters move left.
class RightAlignedEntry {
 public:
  // Refused means a digit over the limit, and the callers beep for it. Ignored means a character
  // that has no place here, and it passes in silence.
  enum class Result { Accepted, Refused, Ignored };

  RightAlignedEntry(platform::Video& video, int column, int row, uint8_t attr, int maxDigits)
      : video_(video), column_(column), row_(row), attr_(attr), allowed_(maxDigits) {}

  // allowed_ counts characters, sign included. With maxDigits 3 a leading '-' raises it to 4, so
  // "-123" fits and a further '4' is refused. A '-' after other characters is ignored.
  Result Type(uint8_t ch) {
    if (IsDigit(ch)) {
      if (static_cast<int>(text.size()) >= allowed_) return Result::Refused;
    } else if (ch == '-' && text.empty()) {
      ++allowed_;  // the sign does not use up a digit
    } else {
      return Result::Ignored;
    }
    text += static_cast<char>(ch);
    Draw();
    return Result::Accepted;
  }

  // The text moves right as it shrinks, so its leftmost cell is blanked while the old length is
  // still known. With "-123" ending at column 20, column 17 is cleared and "-12" is drawn at
  // 18-20. Removing the sign itself takes back the extra character that Type granted.
  void Backspace() {
    if (text.empty()) return;
    if (text.size() == 1 && text[0] == '-') --allowed_;
    Put(video_, column_ - static_cast<int>(text.size()) + 1, row_, ' ', attr_);
    text.pop_back();
    Draw();
  }

  void Draw() {
    const int first = column_ - static_cast<int>(text.size()) + 1;
    for (size_t i = 0; i < text.size(); ++i)
      Put(video_, first + static_cast<int>(i), row_, static_cast<uint8_t>(text[i]), attr_);
  }

  void PlaceCursorHere() { PlaceCursor(video_, column_, row_); }

  std::string text;

 private:
  platform::Video& video_;
  int column_, row_;
  uint8_t attr_;
  int allowed_;
};

}  // namespace

// The cursor stays on the last cell while the digits shift left past it. Enter is the only key
// that ends the entry, and the text may then be empty or a lone '-'.
std::string KeyInput::IntegerField(int column, int row, uint8_t attr, int maxDigits) {
  if (maxDigits <= 0) return {};
  RightAlignedEntry entry(machine_.video, column, row, attr, maxDigits);
  for (;;) {
    entry.PlaceCursorHere();
    const platform::Key key = machine_.ReadKey();
    if (key.ch == platform::ch::kEnter) return entry.text;
    if (IsDelete(key)) {
      entry.Backspace();
    } else if (key.ch != 0 && entry.Type(key.ch) == RightAlignedEntry::Result::Refused) {
      sound_.Beep();
    }
  }
}

// The integer part is a RightAlignedEntry ending just left of the point; the fraction grows to the
// right of it. pointTyped tells which part takes the keys. The point is on the screen from the
// start, but is returned only if typed: "12" and "12." are different results.
std::string KeyInput::RealField(int column, int row, uint8_t attr, int maxIntegerDigits,
                                int maxFractionChars) {
  if (column < 1 || row < 1 || column > platform::Video::kColumns || row > platform::Video::kRows) return {};
  platform::Video& video = machine_.video;
  Put(video, column, row, '.', attr);
  RightAlignedEntry integer(video, column - 1, row, attr, maxIntegerDigits);
  bool pointTyped = false;
  std::string fraction;
  for (;;) {
    if (pointTyped)
      PlaceCursor(video, column + 1 + static_cast<int>(fraction.size()), row);
    else
      integer.PlaceCursorHere();
    const platform::Key key = machine_.ReadKey();
    if (key.ch == platform::ch::kEnter) return pointTyped ? integer.text + "." + fraction : integer.text;
    if (IsDelete(key)) {
      if (!pointTyped) {
        integer.Backspace();
      } else if (!fraction.empty()) {
        // Character n of the fraction stands at column + n. With the point at column 40 and
        // fraction "25", column 42 is blanked, so this must come before pop_back.
        Put(video, column + static_cast<int>(fraction.size()), row, ' ', attr);
        fraction.pop_back();
      } else {
        // Over the point: back into the integer part, taking its last
        // character with it.
        pointTyped = false;
        integer.Backspace();
      }
      continue;
    }
    if (key.ch == 0) continue;
    if (!pointTyped) {
      if (key.ch == '.') {
        pointTyped = true;
      } else if (integer.Type(key.ch) == RightAlignedEntry::Result::Refused) {
        sound_.Beep();
      }
      continue;
    }
    // Both facts are read from the text for each key, so deleting an 'E' or a sign allows it again
    // with no flag to reset. A sign needs an exponent before it, but need not follow it directly.
    const bool hasExponent = fraction.find_first_of("Ee") != std::string::npos;
    const bool hasSign = fraction.find_first_of("+-") != std::string::npos;
    const uint8_t ch = key.ch;
    const bool valid = IsDigit(ch) || ((ch == 'E' || ch == 'e') && !hasExponent) ||
                       ((ch == '+' || ch == '-') && hasExponent && !hasSign);
    if (!valid) continue;
    // The limit counts the exponent letter and the sign as well: "5e-3" fills a fraction of 4.
    // Since validity is tested first, a character that does not belong is dropped without a beep.
    if (static_cast<int>(fraction.size()) >= maxFractionChars) {
      sound_.Beep();
      continue;
    }
    fraction += static_cast<char>(ch);
    Put(video, column + static_cast<int>(fraction.size()), row, ch, attr);
  }
}

// text holds just what was typed, while the row layout lives in the screen cells and is read back
// from there for wrapping and for Backspace. Anything else that draws in the area during entry
// would upset both.
std::string KeyInput::TextArea(int topRow, int leftColumn, int rightColumn, uint8_t attr, int maxLength) {
  if (maxLength <= 0 || rightColumn <= leftColumn || leftColumn < 1 ||
      rightColumn > platform::Video::kColumns || topRow < 1 || topRow > platform::Video::kRows) {
    // ESC and an empty entry also return an empty string, but with status 0, so the status is what
    // tells rejected arguments apart.
    textAreaStatus = 1;
    return {};
  }
  textAreaStatus = 0;
  platform::Video& video = machine_.video;
  std::string text;
  int column = leftColumn, row = topRow;
  for (;;) {
    PlaceCursor(video, column, row);
    const platform::Key key = machine_.ReadKey();
    if (key.ch == platform::ch::kEnter) return text;
    if (key.ch == platform::ch::kEsc) return {};
    if (key.ch == platform::ch::kBackspace) {
      if (text.empty() || (column == leftColumn && row == topRow)) {
        sound_.Beep();
        continue;
      }
      if (column > leftColumn) {
        --column;
      } else {
        // Going back over a row end skips the cells a wrapped word left. After "hello worl" in
        // columns 10-19, "hello " fills 10-15 and markers fill 16-19, so the cursor lands on 15,
        // the space that text now ends with.
        --row;
        column = rightColumn;
        while (column > leftColumn && video.Get(column, row).ch == kMarker) --column;
      }
      Put(video, column, row, ' ', attr);
      text.pop_back();
      continue;
    }
    if (key.ch < 32) continue;  // extended keys and other controls
    if (static_cast<int>(text.size()) >= maxLength) {
      sound_.Beep();
      continue;
    }
    text += static_cast<char>(key.ch);
    Put(video, column, row, key.ch, attr);
    if (column < rightColumn) {
      ++column;
      continue;
    }
    // 0 can stand for "no space found" because columns start at 1. The rightmost cell is left out
    // of the search, as it holds the character just typed.
    int lastSpace = 0;
    for (int c = leftColumn; c < rightColumn; ++c)
      if (video.Get(c, row).ch == ' ') lastSpace = c;
    // A space in the last cell ends its word there, and a row without spaces has nothing to wrap,
    // so the entry goes on at the next row. A longer word is simply split, with no markers.
    if (key.ch == ' ' || lastSpace == 0) {
      column = leftColumn;
      ++row;
      continue;
    }
    // Word wrap: the word begun after the row's last space moves down.
    const int length = rightColumn - lastSpace;
    // With the space at column 15 and the right edge at 19, length is 4: cells 16-19 move to 10-13
    // of the next row and typing goes on at 14. Each cell is copied before its marker overwrites
    // it.
    for (int i = 0; i < length; ++i) {
      Put(video, leftColumn + i, row + 1, video.Get(lastSpace + 1 + i, row).ch, attr);
      Put(video, lastSpace + 1 + i, row, kMarker, attr);
    }
    column = leftColumn + length;
    ++row;
  }
}

}  // namespace keldra
