// The 300 frequency slots: frequencies the operator keeps apart from the
// radio's own 16 memories, one Bcd4Freq each (no mode, VFO or name). Slots
// 1..count are in use and the next store fills count + 1; nothing is ever
// removed but all of them at once, and nothing is saved to disk.
#pragma once

#include <array>
#include <cstdint>

#include "keldra/link/frequency_text.h"

namespace keldra {

struct SlotTable {
  static constexpr int kSlots = 300;

  std::array<Bcd4Freq, kSlots> slots{};
  uint16_t nextFree = 1;  // 1 to 301, always count + 1
  uint16_t count = 0;     // slots in use, 0 to 300
  uint16_t current = 1;   // the slot last stored or recalled
  // A statement store found all slots used: MessageCode 150 is shown once,
  // and further statement stores are dropped until the slots are cleared.
  bool full = false;
  // The last recall was not taken by the radio.
  bool pseudo = false;

  // Slot n, 1-300.
  const Bcd4Freq& Slot(int n) const { return slots[static_cast<size_t>(n - 1)]; }
  bool Saturated() const { return nextFree > kSlots; }
  // Every slot zero and none in use; pseudo is left to the recalls.
  void Clear();
  // Fills the next free slot; false when all are in use.
  bool Append(const Bcd4Freq& freq);
  // Moves current one slot back (below 1 to the last) or forward (past the
  // last to 1) among the slots in use and returns it; none in use: 0.
  int StepCurrent(bool forward);
};

}  // namespace keldra
