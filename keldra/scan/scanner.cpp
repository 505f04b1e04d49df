#include "keldra/scan/scanner.h"

#include <string>

#include "keldra/screen/messages.h"

namespace keldra {

void Scanner::NotYet(std::string_view what) {
  messages_.NotAvailableYet(what);
}

void Scanner::BandScan() {
  NotYet("Band scan");
}

void Scanner::MemoryScan() {
  NotYet("Memory scan");
}

void Scanner::SlotScan() {
  NotYet("Slot scan");
}

void Scanner::MenuScan() {
  NotYet("Menu scan");
}

void Scanner::ScanOptions() {
  NotYet("Scan options");
}

void Scanner::ToggleCtsSensing() {
  NotYet("Scanning on CTS");
}

}  // namespace keldra
