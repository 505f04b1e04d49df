#include "keldra/radio/clarifier.h"

#include <array>

#include "keldra/link/exchange.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/radio/radio_view.h"

namespace keldra {

namespace {

// The fewest toggles from one state to another: Rx, Tx, or both together.
enum class Toggle : uint8_t { None, Rx, Tx, Both };
struct Path {
  Toggle first, second;
};
int IndexOf(RitState state) {
  switch (state) {
    case RitState::Off: return 0;
    case RitState::Rx: return 1;
    case RitState::Tx: return 2;
    case RitState::Both: return 3;
  }
  return 0;
}
//                      to: Off           Rx                      Tx                      Both
constexpr Path kPaths[4][4] = {
    /* Off  */ {{Toggle::None, Toggle::None},
                {Toggle::Rx, Toggle::None},
                {Toggle::Tx, Toggle::None},
                {Toggle::Both, Toggle::None}},
    /* Rx   */
    {{Toggle::Rx, Toggle::None},
     {Toggle::None, Toggle::None},
     {Toggle::Rx, Toggle::Tx},
     {Toggle::Tx, Toggle::None}},
    /* Tx   */
    {{Toggle::Tx, Toggle::None},
     {Toggle::Tx, Toggle::Rx},
     {Toggle::None, Toggle::None},
     {Toggle::Rx, Toggle::None}},
    /* Both */
    {{Toggle::Both, Toggle::None},
     {Toggle::Both, Toggle::Rx},
     {Toggle::Both, Toggle::Tx},
     {Toggle::None, Toggle::None}},
};

}  // namespace

RitState Clarifier::state() const {
  return RitStateOf(radio_.ritState());
}

void Clarifier::ToggleRitRx() {
  exchange_.SendAndRead(CmdToggleRitRx);
  exchange_.SettleDelay();
}

void Clarifier::ToggleRitTx() {
  exchange_.SendAndRead(CmdToggleRitTx);
  exchange_.SettleDelay();
}

void Clarifier::ToggleRitBoth() {
  ToggleRitRx();
  ToggleRitTx();
}

void Clarifier::Toggles(RitState from) {
  switch (from) {
    case RitState::Rx: ToggleRitRx(); break;
    case RitState::Tx: ToggleRitTx(); break;
    case RitState::Both: ToggleRitBoth(); break;
    case RitState::Off: break;
  }
}

void Clarifier::RitOff() {
  Toggles(state());
  view_.ClearRitRow();
}

void Clarifier::RitRefresh() {
  const RitState now = state();
  Toggles(now);
  Toggles(now);
}

// The offset shown is the operating frequency less the VFO's or the
// memory's, which only the full status refreshes: it is read when the
// clarifier comes on, so that the readout stands on a fresh base.
void Clarifier::ReadBaseIfOn() {
  if (radio_.ritOn) exchange_.SendAndRead(CmdReadStatus);
}

void Clarifier::RitShortcutToggle() {
  notices_.Notice("RIT (Rx) quick toggle");
  if (radio_.ritOn) {
    RitOff();
  } else {
    ToggleRitRx();
    ReadBaseIfOn();
  }
}

void Clarifier::GoToState(RitState wanted) {
  const Path& path = kPaths[IndexOf(state())][IndexOf(wanted)];
  for (Toggle toggle : {path.first, path.second}) {
    switch (toggle) {
      case Toggle::Rx: ToggleRitRx(); break;
      case Toggle::Tx: ToggleRitTx(); break;
      case Toggle::Both: ToggleRitBoth(); break;
      case Toggle::None: break;
    }
  }
}

void Clarifier::ResetToState(RitState wanted) {
  Toggles(state());
  GoToState(wanted);
}

}  // namespace keldra
