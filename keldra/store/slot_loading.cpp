// The fixed-step loader: a start frequency, a step and a count, from a
// SLOTXX= statement or from the ^A prompts, stored slot after slot up to
// the top of the radio's range.
#include <cstdio>
#include <optional>
#include <string>

#include "keldra/link/exchange.h"
#include "keldra/link/radio_status.h"
#include "keldra/screen/band_scale.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "keldra/store/slots.h"
#include "platform/machine.h"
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
    messages_.ShowMessage(MessageCode::UserFileSlotXX);
    return;
  }
  LoadSlots(*start, *step, *count);
}

void Slots::LoadSlotsAtStep(std::string_view startFreqText, int32_t step10Hz, int32_t count) {
  LoadSlots(static_cast<int32_t>(UnitsFromBcd(BcdFromFreqText(startFreqText))), step10Hz, count);
}

void Slots::LoadSlots(int32_t start10Hz, int32_t step10Hz, int32_t count) {
  SlotTable& t = table;
  ScopedPopup window(popups_, 1, kLoaderTop, 80, kLoaderBottom, {palette_.colours.txColor, 'k'},
                     kLoaderFrameStyle, "");
  window_.SetHighlight(true);
  window_.Write("L O A D I N G  S L O T S ");
  window_.SetHighlight(false);
  window_.Write("Please wait...");
  window_.GotoXY(1, window_.WhereY());

  for (int32_t n = 1; n <= count; ++n) {
    const int64_t freq = start10Hz + static_cast<int64_t>(n - 1) * step10Hz;
    if (freq > kHighestLoad10Hz) {
      window_.Write("    - Unable to load beyond 29.999 990 Mhz -");
      break;
    }
    // A descending step stops at the bottom of the scale: there is no
    // frequency below zero to store.
    if (freq < 0) break;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07d", static_cast<int>(freq));
    window_.Write(digits);
    StoreSlot(digits);
  }

  window_.Write("Max load was ");
  window_.Write(std::to_string(t.count));
  window_.Write(" slots");
  window_.Write(" <Press any key to continue> ");
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  window.Close();
  t.current = 1;
  keys_.SetLastKey(kNoKey);
}

void Slots::PromptSlotLoading() {
  platform::Machine& m = machine_;
  const std::string start = FreqTextOf(radio_.operatingFreq());

  // The step in 10 Hz units; the field shows it in Hz.
  window_.ClearMessageLine();
  window_.Write("Load a slot every        hz");
  const int fieldColumn = window_.WhereX() - kStepFieldBack;
  window_.GotoXY(fieldColumn, 1);
  cursor_.LineCursor();
  std::string step;
  const auto abort = [&] {
    cursor_.HideCursor();
    messages_.ShowMessage(MessageCode::OperatorAborted);
  };
  for (;;) {
    const std::optional<uint8_t> key = NextDigitOrEnter(keys_, m);
    if (!key) return abort();
    if (*key == ch::kEnter) break;
    step += static_cast<char>(*key);
    window_.GotoXY(fieldColumn, 1);
    window_.Write(step + "0");
    if (step.size() == kStepDigits) break;
  }

  const int available = SlotTable::kSlots - table.count;
  window_.ClearMessageLine();
  window_.Write("Load xxx slots (up to ");
  window_.Write(std::to_string(available));
  window_.Write(" available): ");
  std::string count;
  for (;;) {
    const std::optional<uint8_t> key = NextDigitOrEnter(keys_, m);
    if (!key) return abort();
    if (*key != ch::kEnter) {
      count += static_cast<char>(*key);
      window_.WriteChar(*key);
    }
    if (!count.empty() && *WholeNumber(count) > available) {
      cursor_.HideCursor();
      messages_.ShowMessage(MessageCode::ExceedsLimit);
      return;
    }
    if (*key == ch::kEnter || count.size() == kCountDigits) break;
  }
  cursor_.HideCursor();

  LoadSlotsAtStep(start + "/" + Padded(step, kStepDigits) + "/" + Padded(count, kCountDigits));
}

}  // namespace keldra
