// Slots back to the radio: one recall, the pick by number and the steps
// back and forth. A slot the radio does not take (a frequency outside the
// amateur bands on the HAM VFO) is a pseudo-slot: the slot stays as it is
// and the report says so.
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

constexpr size_t kPickChars = 3;
constexpr uint8_t kCtrlR = 18;

std::optional<int> SlotNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void Slots::RecallSlot(int n) {
  SlotTable& t = table;
  const Bcd4Freq& freq = t.Slot(n);
  exchange_.SendAndRead(WithFrequency(CmdSetFrequency, freq));
  t.pseudo = radio_.operatingFreq() != freq;
  bandScale_.slotOutsideHamBand = t.pseudo;
  keys_.SetLastKey(kNoKey);
}

void Slots::PickSlot() {
  SlotTable& t = table;
  if (t.count == 1) {
    t.current = 1;
    RecallSlot(1);
    return;
  }
  if (t.count == 0) {
    window_.WriteChar(messages_.bellCharacter);
    window_.Write("All storage slots empty...");
    return;
  }
  window_.Write("Pick Slot [max=");
  window_.Write(std::to_string(t.count));
  window_.Write("]:");
  std::string typed;
  for (;;) {
    keys_.WaitForKey();
    const platform::Key key = machine_.ReadKey();
    if (key.ch == ch::kEnter) break;
    if (key.ch == '-' || key.ch == ch::kEsc || key.ch == kCtrlR) {
      window_.ClearMessageLine();
      return;
    }
    // Only digits show; anything else still spoils the number.
    if (typed.size() >= kPickChars) continue;
    typed += static_cast<char>(key.ch);
    if (key.ch >= '0' && key.ch <= '9') window_.WriteChar(key.ch);
  }

  int n = t.count;  // Enter alone: the slot stored last
  if (!typed.empty()) {
    const std::optional<int> number = SlotNumber(typed);
    if (!number) return;
    if (*number > t.count) {
      window_.WriteChar(messages_.bellCharacter);
      window_.Write(" Exceeds No. of Loaded Slots");
      return;
    }
    if (*number == 0) return;
    n = *number;
  }
  t.current = static_cast<uint16_t>(n);
  RecallSlot(n);
}

void Slots::StepSlot(bool forward) {
  SlotTable& t = table;
  if (t.StepCurrent(forward) == 0) return;
  RecallSlot(t.current);
  if (t.pseudo) {
    window_.Write("Pseudo-slot ");
    window_.Write(std::to_string(t.current));
    window_.Write(" outside of Ham Band!");
  } else {
    window_.Write("Restore slot ");
    window_.Write(std::to_string(t.current));
  }
  bandScale_.MovePointer();
}

}  // namespace keldra
