// The general statements whose settings belong to the frequency slots and
// the log (SLOT=, SLOTXX=, CLEARSLOTS=, LOGFILE=) and the .LOG branch of
// the load dialogue: the configuration reads and checks their values, and
// these calls hand them to the slot table and the log state.
#pragma once

#include <string_view>

namespace keldra {

class Keldra;

// LOGFILE=: the log file in use; false, and nothing changed, for a name
// the DOS services refuse (one with a path) or none.
bool UseLogFileStatement(Keldra& k, std::string_view name);
// A .LOG file loaded through the load dialogue: the previous log becomes
// the other one, and the name is announced.
void UseLoadedLogFile(Keldra& k, std::string_view name);
// CLEARSLOTS=YES.
void ClearSlotsStatement(Keldra& k);
// SLOT=: a FreqText into the next free slot.
void StoreSlotStatement(Keldra& k, std::string_view freqText);
// SLOTXX=: count slots from a start FreqText at a step of 10 Hz units.
void LoadSlotsStatement(Keldra& k, std::string_view startFreqText, int step10Hz, int count);

}  // namespace keldra
