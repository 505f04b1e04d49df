// The clarifier (RIT): toggles on receive, transmit or both, off and
// refresh, the quick toggle, and the choice of a state with the fewest
// toggles.
#pragma once

#include <cstdint>

#include "ft980/cat.h"

namespace keldra {

using ft980::RitState;
using ft980::RitStateOf;

class Exchange;
class Notices;
class RadioStatus;
class RadioView;

class Clarifier {
 public:
  Clarifier(RadioStatus& radio, Notices& notices, RadioView& view, Exchange& exchange)
      : radio_(radio), notices_(notices), view_(view), exchange_(exchange) {}

  void ToggleRitRx();
  void ToggleRitTx();
  void ToggleRitBoth();
  // Off from whatever state; the clarifier row is cleared.
  void RitOff();
  // The same toggles twice: the state ends as it was and the offset at
  // zero.
  void RitRefresh();
  void RitShortcutToggle();
  // Brings the clarifier from its state to the wanted one with the fewest
  // toggles.
  void GoToState(RitState wanted);
  // With the clarifier on, the status is read for its base frequency.
  void ReadBaseIfOn();
  // The wanted state with the offset at zero, whatever the clarifier was:
  // off first when it is on (the radio clears the offset), then on as
  // wanted. From the wanted state itself these are RitRefresh's toggles.
  void ResetToState(RitState wanted);

  RitState state() const;

 private:
  void Toggles(RitState state);
  RadioStatus& radio_;
  Notices& notices_;
  RadioView& view_;
  Exchange& exchange_;
};

}  // namespace keldra
