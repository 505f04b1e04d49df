// The fixed-step loader: a start frequency, a step and a count, from a
// SLOTXX= statement or from the ^A prompts, stored slot after slot up to
// the top of the radio's range.
#include <cstdio>
#include <optional>
#include <string>

#include "keldra/keldra.h"
#include "platform/pc_keys.h"

namespace keldra {

namespace {

namespace ch = platform::ch;

constexpr int kLoaderTop = 14;
constexpr int kLoaderBottom = 19;
constexpr int kLoaderFrameStyle = 2;
constexpr size_t kStepDigits = 5;
constexpr size_t kCountDigits = 3;
constexpr int kStepFieldBack = 8;

// A whole number as the statement reader takes it: leading blanks, an
// optional sign, digits and nothing else.
std::optional<int32_t> WholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

// Characters from..from+length-1 (1-based) of the field; short when the
// field is.
std::string_view Chars(std::string_view field, size_t from, size_t length) {
  if (from > field.size()) return {};
  return field.substr(from - 1, length);
}

std::string Padded(std::string digits, size_t width) {
  while (digits.size() < width) digits.insert(digits.begin(), '0');
  return digits;
}

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}

// The next digit or Enter the operator types, other keys passed over;
// nothing for Esc.
std::optional<uint8_t> NextDigitOrEnter(KeyInput& keys, platform::Machine& m) {
  for (;;) {
    keys.WaitForKey();
    const uint8_t c = m.ReadKey().ch;
    if (c == ch::kEsc) return std::nullopt;
    if (c == ch::kEnter || IsDigit(c)) return c;
  }
}

}  // namespace

void Slots::LoadSlotsAtStep(std::string_view text) {
  std::string field(text);
  if (size_t blank = field.find(' '); blank != std::string::npos) field.erase(blank, 1);
  const std::optional<int32_t> step = WholeNumber(Chars(field, 9, 5));
  const std::optional<int32_t> count = WholeNumber(Chars(field, 15, 3));
  const std::optional<int32_t> start = WholeNumber(Chars(field, 1, 7));
  if (!step || !count || !start) {
    k_.messages.ShowMessage(MessageCode::UserFileSlotXX);
    return;
  }
  LoadSlots(*start, *step, *count);
}

void Slots::LoadSlotsAtStep(std::string_view startFreqText, int32_t step10Hz, int32_t count) {
  LoadSlots(static_cast<int32_t>(UnitsFromBcd(BcdFromFreqText(startFreqText))), step10Hz, count);
}

void Slots::LoadSlots(int32_t start10Hz, int32_t step10Hz, int32_t count) {
  SlotTable& t = table;
  ScopedPopup window(k_.popups, 1, kLoaderTop, 80, kLoaderBottom, {k_.palette.colours.txColor, 'k'}, kLoaderFrameStyle, "");
  k_.window.SetHighlight(true);
  k_.window.Write("L O A D I N G  S L O T S ");
  k_.window.SetHighlight(false);
  k_.window.Write("Please wait...");
  k_.window.GotoXY(1, k_.window.WhereY());

  for (int32_t n = 1; n <= count; ++n) {
    const int64_t freq = start10Hz + static_cast<int64_t>(n - 1) * step10Hz;
    if (freq > kHighestLoad10Hz) {
      k_.window.Write("    - Unable to load beyond 29.999 990 Mhz -");
      break;
    }
    // A descending step stops at the bottom of the scale: there is no
    // frequency below zero to store.
    if (freq < 0) break;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07d", static_cast<int>(freq));
    k_.window.Write(digits);
    StoreSlot(digits);
  }

  k_.window.Write("Max load was ");
  k_.window.Write(std::to_string(t.count));
  k_.window.Write(" slots");
  k_.window.Write(" <Press any key to continue> ");
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  window.Close();
  t.current = 1;
  k_.keys.SetLastKey(kNoKey);
}

void Slots::PromptSlotLoading() {
  platform::Machine& m = k_.machine;
  const std::string start = FreqTextOf(k_.radio.operatingFreq());

  // The step in 10 Hz units; the field shows it in Hz.
  k_.window.ClearMessageLine();
  k_.window.Write("Load a slot every        hz");
  const int fieldColumn = k_.window.WhereX() - kStepFieldBack;
  k_.window.GotoXY(fieldColumn, 1);
  k_.cursor.LineCursor();
  std::string step;
  const auto abort = [&] {
    k_.cursor.HideCursor();
    k_.messages.ShowMessage(MessageCode::OperatorAborted);
  };
  for (;;) {
    const std::optional<uint8_t> key = NextDigitOrEnter(k_.keys, m);
    if (!key) return abort();
    if (*key == ch::kEnter) break;
    step += static_cast<char>(*key);
    k_.window.GotoXY(fieldColumn, 1);
    k_.window.Write(step + "0");
    if (step.size() == kStepDigits) break;
  }

  const int available = SlotTable::kSlots - table.count;
  k_.window.ClearMessageLine();
  k_.window.Write("Load xxx slots (up to ");
  k_.window.Write(std::to_string(available));
  k_.window.Write(" available): ");
  std::string count;
  for (;;) {
    const std::optional<uint8_t> key = NextDigitOrEnter(k_.keys, m);
    if (!key) return abort();
    if (*key != ch::kEnter) {
      count += static_cast<char>(*key);
      k_.window.WriteChar(*key);
    }
    if (!count.empty() && *WholeNumber(count) > available) {
      k_.cursor.HideCursor();
      k_.messages.ShowMessage(MessageCode::ExceedsLimit);
      return;
    }
    if (*key == ch::kEnter || count.size() == kCountDigits) break;
  }
  k_.cursor.HideCursor();

  LoadSlotsAtStep(start + "/" + Padded(step, kStepDigits) + "/" + Padded(count, kCountDigits));
}

}  // namespace keldra
