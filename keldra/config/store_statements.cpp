// Until the slot table and the log state stand beside the configuration,
// these statements say on the message line that their operation is not
// available yet (silent, as every message is, while KELDRA.CFG is read) and
// change nothing.
#include "keldra/config/store_statements.h"

#include <string>

#include "keldra/keldra.h"

namespace keldra {

namespace {

void NotAvailableYet(Keldra& k, std::string_view what) {
  if (k.radio.quietMessages) return;
  Screen& s = k.screen;
  SavedWindowState saved(s);
  s.ClearMessageLine();
  s.Write(std::string(what) + " not available yet");
}

}  // namespace

void UseLogFileStatement(Keldra& k, std::string_view) {
  NotAvailableYet(k, "Log files:");
}

void UseLoadedLogFile(Keldra& k, std::string_view) {
  NotAvailableYet(k, "Log files:");
}

void ClearSlotsStatement(Keldra& k) {
  NotAvailableYet(k, "Frequency slots:");
}

void StoreSlotStatement(Keldra& k, std::string_view) {
  NotAvailableYet(k, "Frequency slots:");
}

void LoadSlotsStatement(Keldra& k, std::string_view, int, int) {
  NotAvailableYet(k, "Frequency slots:");
}

}  // namespace keldra
