// The scan of the active menu: its entries run one after another, from
// entry 1 again after the last, each that sent the radio a command held
// for the hang time. An entry that sends nothing takes no time, and a menu
// none of whose entries sends anything ends the scan after one round.
#pragma once

#include "keldra/scan/scan_engine.h"

namespace keldra {

class Clarifier;
class Menus;
class Messages;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class TextWindow;
class TopLine;

class MenuScan : public ScanSteps {
 public:
  MenuScan(ScanEngine& engine, RedrawSet& redraw, RadioStatus& radio, Palette& palette, TextWindow& window,
           TopLine& topLine, Popups& popups, Messages& messages, Clarifier& clarifier, Menus& menus)
      : engine_(engine),
        redraw_(redraw),
        radio_(radio),
        palette_(palette),
        window_(window),
        topLine_(topLine),
        popups_(popups),
        messages_(messages),
        clarifier_(clarifier),
        menus_(menus) {}

  // Enter.
  void ScanMenu();

  void Step() override;
  bool StepByHand(bool forward) override;

  // The entry run last (0 before the first), and the entries in a row
  // that sent nothing.
  int entry = 0;
  int silentEntries = 0;

 private:
  ScanEngine& engine_;
  RedrawSet& redraw_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  TopLine& topLine_;
  Popups& popups_;
  Messages& messages_;
  Clarifier& clarifier_;
  Menus& menus_;
};

}  // namespace keldra
