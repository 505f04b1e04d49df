// The scans of the radio's memories, a band, the marked slots and the
// active menu, stopping on the AGC interface's signal (CTS), the scan
// options, and signal sensing on or off. A scan runs inside the key that
// started it; the main loop goes on when it ends. None starts while the
// transmitter is keyed: it would sweep a transmitting radio across the
// band.
#pragma once

#include "keldra/scan/band_scan.h"
#include "keldra/scan/memory_scan.h"
#include "keldra/scan/menu_scan.h"
#include "keldra/scan/scan_engine.h"
#include "keldra/scan/slot_scan.h"
#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class AgcIndicator;
class BandPlan;
class BandScaleDisplay;
class Clarifier;
class ClockDisplay;
class Exchange;
class Frequency;
class FrequencyDisplay;
class IfDisplay;
class KeyInput;
class Link;
class Memories;
class MemoryList;
class Menus;
class Messages;
class NumberField;
class Palette;
class Popups;
class RadioStatus;
class RedrawSet;
class ScanStepPrompt;
class Slots;
class Sound;
class Tabs;
class TextWindow;
class TopLine;
struct Activity;

class Scanner {
 public:
  Scanner(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
          Palette& palette, Sound& sound, TextWindow& window, TopLine& topLine, Popups& popups,
          ClockDisplay& clock, KeyInput& keys, NumberField& numberField, BandScaleDisplay& bandScale,
          FrequencyDisplay& frequencyDisplay, IfDisplay& ifDisplay, AgcIndicator& agcIndicator,
          MemoryList& memoryList, ActiveDisplays& activeDisplays, Messages& messages, Exchange& exchange,
          Link& link, Frequency& frequency, BandPlan& bandPlan, Tabs& tabs, Clarifier& clarifier,
          Memories& memories, Menus& menus, Slots& slots, ScanStepPrompt& scanStepPrompt);

  void ScanMemories();  // Ctrl-N
  void ScanBand();      // Ctrl-B
  void ScanSlots();     // Ctrl-V
  void ScanMenu();      // Enter
  // F9: the four scans to choose from.
  void ShowScanOptions();
  // Alt-F5: the signal line watched or not.
  void ToggleCtsSensing();

  ScanEngine engine;
  MemoryScan memoryScan;
  BandScan bandScan;
  SlotScan slotScan;
  MenuScan menuScan;

 private:
  // MessageCode 37, and nothing sent, while RTS keys the transmitter.
  bool RefusedWhileTransmitting();
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  AgcIndicator& agcIndicator_;
  Messages& messages_;
  Link& link_;
};

}  // namespace keldra
