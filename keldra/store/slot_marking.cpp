// Filling and clearing the slots: marking the operating frequency, the
// statement stores, and clearing with or without the question.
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

namespace keldra {

// With the table saturated nothing is stored, not even after the operator agrees to clear: the
// frequency has to be marked again.
void Slots::MarkFrequency() {
  SlotTable& t = table;
  if (t.Saturated()) {
    window_.WriteChar(messages_.bellCharacter);
    window_.Write("Saturated - ");
    ConfirmClearSlots();
    return;
  }
  // Read before Append, which moves nextFree on to the following slot.
  const int slot = t.nextFree;
  t.Append(radio_.operatingFreq());
  t.current = static_cast<uint16_t>(slot);
  window_.Write("Frequency Marked/Stored in slot ");
  window_.Write(std::to_string(slot));
}

void Slots::ConfirmClearSlots() {
  SlotTable& t = table;
  if (t.count == 0) {
    messages_.ShowMessage(MessageCode::SlotsAlreadyClear);
    return;
  }
  window_.Write(std::to_string(t.count));
  window_.Write(" loaded ~ Clear ALL Storage Slots? [Y/N]");
  keys_.WaitForKey();
  keys_.ReadCommandKey();
  window_.ClearMessageLine();
  // An extended key can carry the same code as 'Y', so it is ruled out; whatever else is pressed
  // keeps the slots.
  if (keys_.lastKey == 'Y' && !keys_.lastKeyExtended) {
    ClearAllSlots();
    window_.Write("Freq Bin Clear - 300 slots now open...");
  } else {
    window_.Write("Freq Storage Maintained");
  }
}

void Slots::ClearAllSlots() {
  table.Clear();
}

// The store that fills slot 300 still succeeds quietly. The next one reports and sets full, and
// later ones return at the first test, so a loader calling this in a loop shows the message once.
// current is not moved.
void Slots::StoreSlot(std::string_view freqText) {
  SlotTable& t = table;
  if (t.full) return;
  if (t.Saturated()) {
    messages_.ShowMessage(MessageCode::AllSlotsLoaded);
    t.full = true;
    return;
  }
  t.Append(BcdFromFreqText(freqText));
}

}  // namespace keldra
