// Listening to a time signal: the radio on 10 MHz, or the alternate time
// frequency, until a key; then back on the setup it was on.
#pragma once

namespace keldra {

class KeyInput;
class Setups;
class TextWindow;

class TimeSignal {
 public:
  TimeSignal(TextWindow& window, KeyInput& keys, Setups& setups)
      : window_(window), keys_(keys), setups_(setups) {}

  void ListenTimeSignal(bool alternate);

 private:
  TextWindow& window_;
  KeyInput& keys_;
  Setups& setups_;
};

}  // namespace keldra
