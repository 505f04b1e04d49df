// The BIOS keyboard buffer: (character, scan code) pairs, with an extended
// key read as character 0 and its scan code. Type-ahead stays until read or
// flushed. The shift state holds the right Shift key and Num Lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

struct Key {
  uint8_t ch = 0;    // 0 for an extended key
  uint8_t scan = 0;  // BIOS scan code
  bool operator==(const Key&) const = default;
};

class Keyboard {
 public:
  static constexpr size_t kCapacity = 15;  // the BIOS buffer holds 15 keys

  // False when the buffer is full (the key is lost, as on the PC).
  bool Push(Key key);
  bool Full() const { return keys_.size() >= kCapacity; }
  bool Peek(Key& key) const;
  bool Pop(Key& key);
  void Flush() { keys_.clear(); }
  bool Empty() const { return keys_.empty(); }

  // Keys pushed since the machine started (the machine tells whether a
  // wait produced a key).
  uint64_t pushes = 0;

  bool rightShiftDown = false;
  bool numLock = false;

 private:
  std::deque<Key> keys_;
};

}  // namespace platform
