// Filling and clearing the slots: marking the operating frequency, the
// statement stores, and clearing with or without the question.
#include <string>

#include "keldra/keldra.h"

namespace keldra {

void Slots::MarkFrequency() {
  SlotTable& t = table;
  if (t.Saturated()) {
    k_.window.WriteChar(k_.messages.bellCharacter);
    k_.window.Write("Saturated - ");
    ConfirmClearSlots();
    return;
  }
  const int slot = t.nextFree;
  t.Append(k_.radio.operatingFreq());
  t.current = static_cast<uint16_t>(slot);
  k_.window.Write("Frequency Marked/Stored in slot ");
  k_.window.Write(std::to_string(slot));
}

void Slots::ConfirmClearSlots() {
  SlotTable& t = table;
  if (t.count == 0) {
    k_.messages.ShowMessage(MessageCode::SlotsAlreadyClear);
    return;
  }
  k_.window.Write(std::to_string(t.count));
  k_.window.Write(" loaded ~ Clear ALL Storage Slots? [Y/N]");
  k_.keys.WaitForKey();
  k_.keys.ReadCommandKey();
  k_.window.ClearMessageLine();
  if (k_.keys.lastKey == 'Y' && !k_.keys.lastKeyExtended) {
    ClearAllSlots();
    k_.window.Write("Freq Bin Clear - 300 slots now open...");
  } else {
    k_.window.Write("Freq Storage Maintained");
  }
}

void Slots::ClearAllSlots() {
  table.Clear();
}

void Slots::StoreSlot(std::string_view freqText) {
  SlotTable& t = table;
  if (t.full) return;
  if (t.Saturated()) {
    k_.messages.ShowMessage(MessageCode::AllSlotsLoaded);
    t.full = true;
    return;
  }
  t.Append(BcdFromFreqText(freqText));
}

}  // namespace keldra
