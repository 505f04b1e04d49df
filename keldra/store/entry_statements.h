// The statements of a menu entry and of a memory file line: VFO=, MODE=,
// FSK=, CHANNEL=, FREQ=, CONTROL=, IFSHIFT= and IFWIDTH=, each sent to the
// radio through the operation that owns it, then the line's general
// statements. A bad value shows its MessageCode; the line's other
// statements still act.
#pragma once

#include <span>

#include "keldra/config/statements.h"

namespace keldra {

class Keldra;

// The entry statements in the order in which they are tested.
std::span<const Statement> EntryStatements();

// One line: nothing for an empty or comment line. The radio goes to its
// VFO first when it is on a memory. True when the line's statements sent
// the radio a command; a line that holds a "*" counts that move to the VFO
// too.
bool ApplyEntryStatements(Keldra& k, StatementLine& line);

// The radio's values for the texts of IFSHIFT= (Hz) and IFWIDTH= (per
// cent).
int IfShiftPosition(int hz);
int IfWidthPosition(int percent);

}  // namespace keldra
