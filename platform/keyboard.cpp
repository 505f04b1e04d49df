/*
 * A bounded first-in, first-out key queue: Push refuses a key at capacity, and Pop removes the one
 * Peek copied out.
 */
#include "platform/keyboard.h"

namespace platform {

bool Keyboard::Push(Key key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  ++pushes;
  return true;
}

bool Keyboard::Peek(Key& key) const {
  if (keys_.empty()) return false;
  key = keys_.front();
  return true;
}

bool Keyboard::Pop(Key& key) {
  if (!Peek(key)) return false;
  keys_.pop_front();
  return true;
}

}  // namespace platform
