// The radio's 16 memory channels: selecting one, the lock that guards a
// selected memory against frequency keys, storing the present setup, using
// a channel (locked on it, or copied into the VFO), offering a channel to
// the operator, and the channel picker of the memory display.
#pragma once

#include <cstdint>

namespace keldra {

class Keldra;

class Memories {
 public:
  static constexpr int kChannels = 16;

  explicit Memories(Keldra& keldra) : k_(keldra) {}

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
  Keldra& k_;
};

}  // namespace keldra
