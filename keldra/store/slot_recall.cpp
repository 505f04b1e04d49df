// Slots back to the radio: one recall, the pick by number and the steps
// back and forth. A slot the radio does not take (a frequency outside the
// amateur bands on the HAM VFO) is a pseudo-slot: the slot stays as it is
// and the report says so.
#include <optional>
#include <string>

#include "keldra/keldra.h"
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
  k_.exchange.SendAndRead(WithFrequency(CmdSetFrequency, freq));
  t.pseudo = k_.radio.operatingFreq() != freq;
  k_.bandScale.slotOutsideHamBand = t.pseudo;
  k_.keys.SetLastKey(kNoKey);
}

void Slots::PickSlot() {
  SlotTable& t = table;
  if (t.count == 1) {
    t.current = 1;
    RecallSlot(1);
    return;
  }
  if (t.count == 0) {
    k_.window.WriteChar(k_.messages.bellCharacter);
    k_.window.Write("All storage slots empty...");
    return;
  }
  k_.window.Write("Pick Slot [max=");
  k_.window.Write(std::to_string(t.count));
  k_.window.Write("]:");
  std::string typed;
  for (;;) {
    k_.keys.WaitForKey();
    const platform::Key key = k_.machine.ReadKey();
    if (key.ch == ch::kEnter) break;
    if (key.ch == '-' || key.ch == ch::kEsc || key.ch == kCtrlR) {
      k_.window.ClearMessageLine();
      return;
    }
    // Only digits show; anything else still spoils the number.
    if (typed.size() >= kPickChars) continue;
    typed += static_cast<char>(key.ch);
    if (key.ch >= '0' && key.ch <= '9') k_.window.WriteChar(key.ch);
  }

  int n = t.count;  // Enter alone: the slot stored last
  if (!typed.empty()) {
    const std::optional<int> number = SlotNumber(typed);
    if (!number) return;
    if (*number > t.count) {
      k_.window.WriteChar(k_.messages.bellCharacter);
      k_.window.Write(" Exceeds No. of Loaded Slots");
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
    k_.window.Write("Pseudo-slot ");
    k_.window.Write(std::to_string(t.current));
    k_.window.Write(" outside of Ham Band!");
  } else {
    k_.window.Write("Restore slot ");
    k_.window.Write(std::to_string(t.current));
  }
  k_.bandScale.MovePointer();
}

}  // namespace keldra
