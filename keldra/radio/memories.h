// The radio's 16 memory channels: selecting one, the lock that guards a
// selected memory against frequency keys, storing the present setup, and
// using a channel (locked on it, or copied into the VFO).
#pragma once

#include "platform/machine.h"

namespace keldra {

class Clarifier;
class Exchange;
class Notices;
class RadioStatus;
class Setups;

class Memories {
 public:
  static constexpr int kChannels = 16;

  Memories(platform::Machine& machine, RadioStatus& radio, Notices& notices, Exchange& exchange,
           Clarifier& clarifier, Setups& setups)
      : machine_(machine),
        radio_(radio),
        notices_(notices),
        exchange_(exchange),
        clarifier_(clarifier),
        setups_(setups) {}

  // Channels are 1-16 for the operator, 0-15 on the wire.
  void SelectChannel(int channel);
  // The select alone: its reply brings the operating frequency, not the
  // working memory's (for a caller with the clarifier off, which needs no
  // base for it).
  void SelectChannelOnly(int channel);
  // True (with MessageCode 31 and the key handled) when a selected memory
  // is locked: the frequency keys must not act.
  bool MemoryLockedGuard();
  void ToggleMemoryLock();
  void StoreSetupInMemory();
  void UseMemoryChannel(bool lock, int channel);
  // The status read again for what the channels hold, and the pause the
  // radio needs after it.
  void ReadChannels();
  // The operator refused a channel offered: a setup kept for it comes
  // back, and the refusal is told.
  void OfferRefused();

  // Ctrl-Z's features: a memory offered into the VFO is taken without the
  // question (autoVfo), or the memory is kept (autoMemory).
  bool autoMemory = false;
  bool autoVfo = false;
  bool memoryNoticeQuiet = false;
  // A memory file is being loaded: storing says nothing.
  bool loadingMemoryFile = false;
  // The typed PUT remembered the setup before it chose a channel: refusing
  // the offer of that channel puts the setup back. Any use of a channel
  // ends it.
  bool ritRestorePending = false;

 private:
  platform::Machine& machine_;
  RadioStatus& radio_;
  Notices& notices_;
  Exchange& exchange_;
  Clarifier& clarifier_;
  Setups& setups_;
};

}  // namespace keldra
