// Filling and clearing the slots: marking the operating frequency, the
// statement stores, and clearing with or without the question.
#include <string>

#include "keldra/keldra.h"

namespace keldra {

void Slots::MarkFrequency() {
  Screen& s = k_.screen;
  SlotTable& t = k_.slotTable;
  if (t.Saturated()) {
    s.WriteChar(k_.messages.bellCharacter);
    s.Write("Saturated - ");
    ConfirmClearSlots();
    return;
  }
  const int slot = t.nextFree;
  t.Append(k_.radio.operatingFreq());
  t.current = static_cast<uint16_t>(slot);
  s.Write("Frequency Marked/Stored in slot ");
  s.Write(std::to_string(slot));
}

void Slots::ConfirmClearSlots() {
  Screen& s = k_.screen;
  SlotTable& t = k_.slotTable;
  if (t.count == 0) {
    k_.messages.ShowMessage(MessageCode::SlotsAlreadyClear);
    return;
  }
  s.Write(std::to_string(t.count));
  s.Write(" loaded ~ Clear ALL Storage Slots? [Y/N]");
  s.WaitForKey();
  s.ReadCommandKey();
  s.ClearMessageLine();
  if (s.lastKey == 'Y' && !s.lastKeyExtended) {
    ClearAllSlots();
    s.Write("Freq Bin Clear - 300 slots now open...");
  } else {
    s.Write("Freq Storage Maintained");
  }
}

void Slots::ClearAllSlots() {
  k_.slotTable.Clear();
}

void Slots::StoreSlot(std::string_view freqText) {
  SlotTable& t = k_.slotTable;
  if (t.full) return;
  if (t.Saturated()) {
    k_.messages.ShowMessage(MessageCode::AllSlotsLoaded);
    t.full = true;
    return;
  }
  t.Append(BcdFromFreqText(freqText));
}

}  // namespace keldra
