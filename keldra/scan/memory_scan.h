// The scan of the radio's own memory channels, 1 to the last one asked
// for, each held for the hang time, in a popup over the cleared top of the
// screen; at its end the memory display shows where it stopped.
//
//   ╔════════════════════════════════════════════╗
//   ║S C A N   Channels 1 thru 16                ║
//   ║                                            ║
//   ║   Chn No:  3 =   7.050.000 CWN HAM         ║
//   ║                                            ║
//   ║Channel Hang Time: 1.000 Sec                ║
//   ╚════════════════════════════════════════════╝
#pragma once

#include "keldra/scan/scan_engine.h"

namespace keldra {

class ActiveDisplays;
class Clarifier;
class Exchange;
class KeyInput;
class Memories;
class MemoryList;
class NumberField;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class TextWindow;

class MemoryScan : public ScanSteps {
 public:
  MemoryScan(ScanEngine& engine, RedrawSet& redraw, RadioStatus& radio, Palette& palette, TextWindow& window,
             Popups& popups, KeyInput& keys, NumberField& numberField, MemoryList& memoryList,
             ActiveDisplays& activeDisplays, Exchange& exchange, Clarifier& clarifier, Memories& memories)
      : engine_(engine),
        redraw_(redraw),
        radio_(radio),
        palette_(palette),
        window_(window),
        popups_(popups),
        keys_(keys),
        numberField_(numberField),
        memoryList_(memoryList),
        activeDisplays_(activeDisplays),
        exchange_(exchange),
        clarifier_(clarifier),
        memories_(memories) {}

  // ^N.
  void ScanMemories();

  void Step() override;
  bool StepByHand(bool forward) override;

  // The channel the scan stands on (1 to lastChannel), and the last one.
  int channel = 0;
  int lastChannel = 16;

 private:
  // The channel count asked in the popup: false on Escape.
  bool AskLastChannel();
  // The channel selected and its line written in the popup.
  void SelectAndShow(int n);
  ScanEngine& engine_;
  RedrawSet& redraw_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  NumberField& numberField_;
  MemoryList& memoryList_;
  ActiveDisplays& activeDisplays_;
  Exchange& exchange_;
  Clarifier& clarifier_;
  Memories& memories_;
};

}  // namespace keldra
