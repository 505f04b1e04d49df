// The FT-980 and system status page of Ctrl-Q: a pop-up over the screen
// with the radio's state on the left (operating frequency, FSK shift,
// clarifier, VFOs, tabs, memory channel, IF filters, filter model) and the
// program's on the right (memory features, slots, AGC line, the saved
// frequency/mode set, the transmit monitor, the active files, RTS and
// DTR). The radio is read when the page opens and again when a key closes
// it.
#pragma once

#include "platform/machine.h"

namespace keldra {

class Cursor;
class Exchange;
class FilterModel;
class FrequencyDisplay;
class IfDisplay;
class KeyInput;
class Link;
class Memories;
class MemoryList;
class Palette;
class Popups;
class RadioStatus;
class Setups;
class Tabs;
class TextWindow;
struct Activity;
struct ActiveFiles;

// The frequency slots as the page shows them (they are kept above the
// screen).
struct SlotsShown {
  int loaded = 0;
  int selected = 0;
};

class StatusPage {
 public:
  StatusPage(platform::Machine& machine, Activity& activity, RadioStatus& radio, Palette& palette,
             TextWindow& window, Cursor& cursor, Popups& popups, KeyInput& keys, Exchange& exchange,
             Link& link, FrequencyDisplay& frequencyDisplay, MemoryList& memoryList, IfDisplay& ifDisplay,
             FilterModel& filterModel, Tabs& tabs, Memories& memories, Setups& setups, ActiveFiles& files)
      : machine_(machine),
        activity_(activity),
        radio_(radio),
        palette_(palette),
        window_(window),
        cursor_(cursor),
        popups_(popups),
        keys_(keys),
        exchange_(exchange),
        link_(link),
        frequencyDisplay_(frequencyDisplay),
        memoryList_(memoryList),
        ifDisplay_(ifDisplay),
        filterModel_(filterModel),
        tabs_(tabs),
        memories_(memories),
        setups_(setups),
        files_(files) {}

  // Reads the radio, shows the page until a key and reads the radio again;
  // the key in hand before it is the key in hand after.
  void Show(SlotsShown slots);

 private:
  void OpenColumn(int left, int right, int colours);
  void DrawRadioColumn();
  void DrawSystemColumn(SlotsShown slots);
  platform::Machine& machine_;
  Activity& activity_;
  RadioStatus& radio_;
  Palette& palette_;
  TextWindow& window_;
  Cursor& cursor_;
  Popups& popups_;
  KeyInput& keys_;
  Exchange& exchange_;
  Link& link_;
  FrequencyDisplay& frequencyDisplay_;
  MemoryList& memoryList_;
  IfDisplay& ifDisplay_;
  FilterModel& filterModel_;
  Tabs& tabs_;
  Memories& memories_;
  Setups& setups_;
  ActiveFiles& files_;
};

}  // namespace keldra
