// The IF filter display of F8: the radio's passband, shift, width, BFO and
// FSK tones pictured in rows 1-13 with keys of its own. Still to be built:
// the key says so and changes nothing.
#pragma once

namespace keldra {

class Messages;

class IfDisplay {
 public:
  explicit IfDisplay(Messages& messages) : messages_(messages) {}
  void Toggle();

 private:
  Messages& messages_;
};

}  // namespace keldra
