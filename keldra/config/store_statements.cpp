// The slot table and the log state take these statements' values through
// the calls of their own subsystem.
#include "keldra/config/store_statements.h"

#include "keldra/keldra.h"

namespace keldra {

bool UseLogFileStatement(Keldra& k, std::string_view name) {
  return k.logFiles.SetLogFileFromStatement(name);
}

void UseLoadedLogFile(Keldra& k, std::string_view name) {
  k.logFiles.UseLoadedLog(name);
}

void ClearSlotsStatement(Keldra& k) {
  k.slots.ClearAllSlots();
}

void StoreSlotStatement(Keldra& k, std::string_view freqText) {
  k.slots.StoreSlot(freqText);
}

void LoadSlotsStatement(Keldra& k, std::string_view startFreqText, int step10Hz, int count) {
  k.slots.LoadSlotsAtStep(startFreqText, step10Hz, count);
}

}  // namespace keldra
