/*
 * Puts a memory channel to use, by a standing setting or by the operator's answer. Unless refused,
 * it ends in UseMemoryChannel, whose first argument is true to stay on the memory, false to copy
 * it into the VFO.
 */
#include "keldra/dialogues/memory_offer.h"

#include <string>

#include "keldra/link/link.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/memories.h"
#include "keldra/screen/active_displays.h"
#include "keldra/screen/key_input.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"
#include "platform/pc_keys.h"

namespace keldra {

void MemoryOffer::OfferMemoryChannel(int channel) {
  // Tested first, so autoVfo wins when both settings are on.
  if (memories_.autoVfo) {
    memories_.UseMemoryChannel(false, channel);
    return;
  }
  if (memories_.autoMemory) {
    memories_.UseMemoryChannel(true, channel);
    return;
  }
  window_.ClearMessageLine();
  window_.Write("Install FT980 Memory Channel " + std::to_string(channel) + " into VFO? ");
  popups_.AskYesNo(true, true);
  window_.Write(" [ESC=Abort]");
  if (link_.foundInExtControl) {
    while (!machine_.KeyReady()) machine_.Idle();
  } else {
    keys_.WaitForKey();
  }
  keys_.ReadCommandKey();
  // An extended key becomes 0, so its scan code cannot pass for Esc, backslash or N; it ends in
  // the VFO copy.
  const uint8_t key = keys_.lastKeyExtended ? 0 : keys_.lastKey;
  if (key == platform::ch::kEsc || key == '\\') {
    memories_.OfferRefused();
    return;
  }
  window_.ClearMessageLine();
  memories_.UseMemoryChannel(key == 'N', channel);
}

void MemoryOffer::OfferChannelAtCapture() {
  activeDisplays_.ShowMemoryDisplay();
  OfferMemoryChannel(radio_.memoryChannel() + 1);
}

}  // namespace keldra
