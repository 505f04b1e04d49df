// The notepad: one record appended to the log in use, or the default log
// made the log on the first use.
#include "keldra/keldra.h"
#include "keldra/store/log_files.h"

namespace keldra {

void LogFiles::OpenNotepad() {
  LogState& log = k_.logState;
  if (log.logFile.empty()) {
    bool created = false;
    if (UseDefaultLog(created) && created) AnnounceFile(log.logFile);
    return;
  }
}

}  // namespace keldra
