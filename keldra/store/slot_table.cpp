/*
 * Keeps the slots filled from 1 without gaps: Append writes at nextFree and derives count from it,
 * StepCurrent wraps current within count, and Clear starts the numbering afresh.
 */
#include "keldra/store/slot_table.h"

namespace keldra {

void SlotTable::Clear() {
  slots.fill(Bcd4Freq{});
  nextFree = 1;
  current = 1;
  count = 0;
  full = false;
}

bool SlotTable::Append(const Bcd4Freq& freq) {
  if (Saturated()) return false;
  slots[nextFree - 1] = freq;
  ++nextFree;
  count = static_cast<uint16_t>(nextFree - 1);
  return true;
}

int SlotTable::StepCurrent(bool forward) {
  if (count == 0) return 0;
  if (forward) {
    current = current >= count ? 1 : static_cast<uint16_t>(current + 1);
  } else {
    current = current <= 1 ? count : static_cast<uint16_t>(current - 1);
  }
  return current;
}

}  // namespace keldra
