// The scans of the radio's memories, a band, the marked slots and a menu,
// stopping on the AGC interface's signal (CTS), and the scan options. The
// scans themselves are still to be built: every entry point says so on the
// message line and sends nothing.
#pragma once

#include <string_view>

namespace keldra {

class Messages;

class Scanner {
 public:
  explicit Scanner(Messages& messages) : messages_(messages) {}

  void BandScan();          // Ctrl-B
  void MemoryScan();        // Ctrl-N
  void SlotScan();          // Ctrl-V
  void MenuScan();          // Enter
  void ScanOptions();       // F9
  void ToggleCtsSensing();  // Alt-F5

 private:
  void NotYet(std::string_view what);
  Messages& messages_;
};

}  // namespace keldra
