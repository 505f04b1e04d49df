/*
 * Reads a number at a fixed screen position and repeats the entry while it is above the maximum.
 * Read first settles whether the operator wants to leave, then lets KeyInput edit the field and
 * converts its text. Both flags are reset at each call, so they describe the latest one.
 */
#include "keldra/screen/number_field.h"

#include <cstdlib>
#include <string>

#include "keldra/link/notices.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

int DigitsOf(int max) {
  if (max < 10) return 1;
  if (max < 100) return 2;
  if (max < 1000) return 3;
  if (max < 10000) return 4;
  return 7;
}

// A decimal text as a number; false when it is not one.
bool ParseReal(const std::string& text, double& value) {
  // From an empty text strtod converts nothing and stops at its end, which the last test would
  // accept as 0.
  if (text.empty() || text == "." || text == "-") return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0';
}

}  // namespace

double NumberField::Read(int max, bool decimals, bool keepKey, int column, int row) {
  platform::Machine& m = machine_;
  abandoned_ = false;
  escaped_ = false;
  if (!keepKey) {
    keys_.FlushKeyboard();
    keys_.WaitForKey();
    platform::Key first{};
    // Peek leaves the key in the buffer, so a digit typed here becomes the field's first
    // character, while a leaving key has to be read away below.
    m.keyboard.Peek(first);
    const bool leaving = first.ch == 0 || first.ch == platform::ch::kEnter || first.ch == platform::ch::kEsc;
    if (leaving) {
      escaped_ = first.ch == platform::ch::kEsc;
      keys_.ReadCommandKey();
      return 0;
    }
  }
  const int integerDigits = DigitsOf(max);
  // The cells the entry writes: the integer digits, and the point with two
  // decimals.
  const int cells = integerDigits + (decimals ? 3 : 0);
  const uint8_t attr = window_.textAttr;
  for (;;) {
    for (int c = column; c < column + cells; ++c) window_.PutCell(c, row, {' ', attr});
    // For max 500 at column 10 the whole-number field is given column 12, its last digit; with
    // decimals it is given 13, the point.
    const std::string text = decimals
                                 ? keys_.RealField(column + integerDigits, row, attr, integerDigits, 2)
                                 : keys_.IntegerField(column + integerDigits - 1, row, attr, integerDigits);
    double value = 0;
    if (!ParseReal(text, value)) {
      abandoned_ = true;
      return 0;
    }
    if (value <= max) return value;
    notices_.ShowMessage(MessageCode::ExceedsLimit);
  }
}

}  // namespace keldra
