// The statements of a menu entry and of a memory file line: VFO=, MODE=,
// FSK=, CHANNEL=, FREQ=, CONTROL=, IFSHIFT= and IFWIDTH=, each sent to the
// radio through the operation that owns it, then the line's general
// statements. A bad value shows its MessageCode; the line's other
// statements still act.
#pragma once

#include "keldra/store/statement_line.h"
#include "keldra/store/statement_table.h"

namespace keldra {

class Exchange;
class Frequency;
class GeneralStatements;
class IfFilters;
class Memories;
class Modes;
class Notices;
class RadioStatus;

// What the entry statements set: the radio through its operations, and
// the note that the line named a memory channel.
struct EntryTargets {
  Notices& notices;
  Exchange& exchange;
  Frequency& frequency;
  Modes& modes;
  IfFilters& ifFilters;
  Memories& memories;
  bool channelNamed = false;  // the line just applied held a valid CHANNEL=
};

class EntryStatements {
 public:
  EntryStatements(RadioStatus& radio, Notices& notices, Exchange& exchange, Frequency& frequency,
                  Modes& modes, IfFilters& ifFilters, Memories& memories, GeneralStatements& general)
      : radio_(radio),
        exchange_(exchange),
        general_(general),
        targets_{.notices = notices,
                 .exchange = exchange,
                 .frequency = frequency,
                 .modes = modes,
                 .ifFilters = ifFilters,
                 .memories = memories} {}

  // One line: nothing for an empty or comment line. The radio goes to its
  // VFO first when it is on a memory. True when the line's statements sent
  // the radio a command; a line that holds a "*" counts that move to the VFO
  // too.
  bool ApplyEntryStatements(StatementLine& line);

  // A line applied held a valid CHANNEL=: a memory file stores the setup
  // it reached in that channel, and clears the note once it has.
  bool channelNamed() const { return targets_.channelNamed; }
  void ClearChannelNamed() { targets_.channelNamed = false; }

 private:
  RadioStatus& radio_;
  Exchange& exchange_;
  GeneralStatements& general_;
  EntryTargets targets_;
};

// The radio's values for the texts of IFSHIFT= (Hz) and IFWIDTH= (per
// cent).
int IfShiftPosition(int hz);
int IfWidthPosition(int percent);

}  // namespace keldra
