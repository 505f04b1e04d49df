// Until the slot table and the log state stand beside the configuration,
// these statements say on the message line that their operation is not
// available yet (silent, as every message is, while KELDRA.CFG is read) and
// change nothing.
#include "keldra/config/store_statements.h"

#include "keldra/keldra.h"

namespace keldra {

void UseLogFileStatement(Keldra& k, std::string_view) {
  if (!k.radio.quietMessages) k.messages.NotAvailableYet("Log files");
}

void UseLoadedLogFile(Keldra& k, std::string_view) {
  k.messages.NotAvailableYet("Log files");
}

void ClearSlotsStatement(Keldra& k) {
  if (!k.radio.quietMessages) k.messages.NotAvailableYet("Frequency slots");
}

void StoreSlotStatement(Keldra& k, std::string_view) {
  if (!k.radio.quietMessages) k.messages.NotAvailableYet("Frequency slots");
}

void LoadSlotsStatement(Keldra& k, std::string_view, int, int) {
  if (!k.radio.quietMessages) k.messages.NotAvailableYet("Frequency slots");
}

}  // namespace keldra
