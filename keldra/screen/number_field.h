// A number typed into a field at a place of the screen: whole numbers or
// with two decimals, up to a maximum, asked again above it. The Move and
// Scan every amounts and the scans' channel count and hang time are typed
// here.
#pragma once

#include "platform/machine.h"

namespace keldra {

class KeyInput;
class Notices;
class TextWindow;

class NumberField {
 public:
  NumberField(platform::Machine& machine, TextWindow& window, KeyInput& keys, Notices& notices)
      : machine_(machine), window_(window), keys_(keys), notices_(notices) {}

  // The number typed at a screen position: 0 for a leaving key or an
  // unreadable text (abandoned() tells which, escaped() whether the
  // leaving key was Escape). With keepKey the key that opened the field is
  // its first.
  double Read(int max, bool decimals, bool keepKey, int column, int row);
  bool abandoned() const { return abandoned_; }
  bool escaped() const { return escaped_; }

 private:
  platform::Machine& machine_;
  TextWindow& window_;
  KeyInput& keys_;
  Notices& notices_;
  bool abandoned_ = false;
  bool escaped_ = false;
};

}  // namespace keldra
