// The radio's 16 memory channels: selecting one, the lock that guards a
// selected memory against frequency keys, storing the present setup, using
// a channel (locked on it, or copied into the VFO), offering a channel to
// the operator, and the channel picker of the memory display.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace keldra {

class ActiveDisplays;
class Clarifier;
class Exchange;
class KeyInput;
class Link;
class Messages;
class Popups;
class RadioStatus;
class Setups;
class Tabs;
class TextWindow;

class Memories {
 public:
  static constexpr int kChannels = 16;

  Memories(platform::Machine& machine, RadioStatus& radio, TextWindow& window, Popups& popups, KeyInput& keys,
           Messages& messages, Exchange& exchange, Link& link, Tabs& tabs, Clarifier& clarifier,
           Setups& setups, ActiveDisplays& activeDisplays)
      : machine_(machine),
        radio_(radio),
        window_(window),
        popups_(popups),
        keys_(keys),
        messages_(messages),
        exchange_(exchange),
        link_(link),
        tabs_(tabs),
        clarifier_(clarifier),
        setups_(setups),
        activeDisplays_(activeDisplays) {}

  // Channels are 1-16 for the operator, 0-15 on the wire.
  void SelectChannel(int channel);
  // True (with MessageCode 31 and the key handled) when a selected memory
  // is locked: the frequency keys must not act.
  bool MemoryLockedGuard();
  void ToggleMemoryLock();
  void StoreSetupInMemory();
  void UseMemoryChannel(bool lock, int channel);
  void OfferMemoryChannel(int channel);
  // The picker of the memory display, from the current channel.
  void MemoryDisplayLoop();

  // The readouts of the memory and status displays, at the cursor.
  void WriteBandName(int position);
  void WriteModeName(int position);
  void WriteFskShift();
  void WriteMemTag();
  void WriteSelectionName(int position);
  void WriteChannelLine(int channel);
  // Channels 1 to n in the memory display's window, the highlighted one
  // highlighted.
  void WriteChannelList(int count, int highlighted);
  void ShowMemoryList(bool refresh, int highlighted);

  // Ctrl-Z's features: a memory offered into the VFO is taken without the
  // question (autoVfo), or the memory is kept (autoMemory).
  bool autoMemory = false;
  bool autoVfo = false;
  bool memoryNoticeQuiet = false;
  bool ritRestorePending = false;
  // A memory file is being loaded: storing says nothing.
  bool loadingMemoryFile = false;

 private:
  platform::Machine& machine_;
  RadioStatus& radio_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Messages& messages_;
  Exchange& exchange_;
  Link& link_;
  Tabs& tabs_;
  Clarifier& clarifier_;
  Setups& setups_;
  ActiveDisplays& activeDisplays_;
};

}  // namespace keldra
