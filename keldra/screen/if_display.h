// The IF filter display of F8: the radio's passband, shift, width, BFO and
// FSK tones pictured in rows 1-13 with keys of its own. Still to be built:
// the key says so and changes nothing.
#pragma once

namespace keldra {

class Keldra;

class IfDisplay {
 public:
  explicit IfDisplay(Keldra& keldra) : k_(keldra) {}
  void Toggle();

 private:
  Keldra& k_;
};

}  // namespace keldra
