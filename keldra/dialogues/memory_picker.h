// F7: the memory storage display with its channel picker. The arrows move
// the highlight in columns of eight (on a memory channel each move selects
// the channel), Ins stores the VFO in the highlighted channel, Enter offers
// it, Esc or F7 leaves; a memory left selected is locked again, and tabs
// that were on come back on.
#pragma once

namespace keldra {

class ActiveDisplays;
class Clarifier;
class Exchange;
class KeyInput;
class MemoryOffer;
class Memories;
class Notices;
class RadioStatus;
class Tabs;
class TextWindow;

class MemoryPicker {
 public:
  MemoryPicker(RadioStatus& radio, TextWindow& window, KeyInput& keys, Notices& notices, Exchange& exchange,
               Tabs& tabs, Clarifier& clarifier, Memories& memories, ActiveDisplays& activeDisplays,
               MemoryOffer& memoryOffer)
      : radio_(radio),
        window_(window),
        keys_(keys),
        notices_(notices),
        exchange_(exchange),
        tabs_(tabs),
        clarifier_(clarifier),
        memories_(memories),
        activeDisplays_(activeDisplays),
        memoryOffer_(memoryOffer) {}

  // Shows the memory display and runs the picker, or takes the display
  // away; the status is read after either.
  void ToggleMemoryDisplay();
  // The picker, from the current channel.
  void MemoryDisplayLoop();

 private:
  // The display drawn again, after a read of the status when asked.
  void ShowMemoryList(bool refresh, int highlighted);
  RadioStatus& radio_;
  TextWindow& window_;
  KeyInput& keys_;
  Notices& notices_;
  Exchange& exchange_;
  Tabs& tabs_;
  Clarifier& clarifier_;
  Memories& memories_;
  ActiveDisplays& activeDisplays_;
  MemoryOffer& memoryOffer_;
};

}  // namespace keldra
