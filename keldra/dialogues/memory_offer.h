// Offering a memory channel to the operator: "Install FT980 Memory Channel
// n into VFO?", answered Y (copied into the VFO), N (the radio kept on the
// memory) or Esc; with the auto VFO or auto memory feature on, the answer
// is given without the question.
#pragma once

#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class KeyInput;
class Link;
class Memories;
class Popups;
class RadioStatus;
class TextWindow;

class MemoryOffer {
 public:
  MemoryOffer(platform::Machine& machine, RadioStatus& radio, TextWindow& window, Popups& popups,
              KeyInput& keys, Link& link, ActiveDisplays& activeDisplays, Memories& memories)
      : machine_(machine),
        radio_(radio),
        window_(window),
        popups_(popups),
        keys_(keys),
        link_(link),
        activeDisplays_(activeDisplays),
        memories_(memories) {}

  void OfferMemoryChannel(int channel);
  // The memory display shown with the question for the radio's channel
  // (capture on a memory channel).
  void OfferChannelAtCapture();

 private:
  platform::Machine& machine_;
  RadioStatus& radio_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Link& link_;
  ActiveDisplays& activeDisplays_;
  Memories& memories_;
};

}  // namespace keldra
