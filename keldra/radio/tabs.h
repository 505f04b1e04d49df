// The radio's own tab limits as the operations switch them: on only with
// both limits set, never while a memory channel is selected.
#pragma once

namespace keldra {

class Keldra;

class Tabs {
 public:
  explicit Tabs(Keldra& keldra) : k_(keldra) {}
  // Switches the radio's tabs on or off; MessageCode 52 (and nothing sent)
  // when a limit to switch on with is zero.
  void SetTabs(bool on);

 private:
  Keldra& k_;
};

}  // namespace keldra
