// The radio as the network clients work it. Each set goes through the
// operation the operator's key uses, framed as a key's pass frames it (the
// message line cleared, the frequency remembered for a refusal to go back
// to), so the screen shows what a client did and a key's refusal is the
// client's RPRT -9. Sets work only while the main loop waits for a key;
// away from it (a key's work with its pop-ups, a scan, TUNE, the shell,
// start-up) they are refused before anything is sent, and the gets answer
// from the status image as it stands.
//
// The status image is fresh for a get when the last exchange read the whole
// status block less than a second ago: a client that polls (most poll every
// second or so) then costs at most one read a second, about a third of the
// line at 4800 baud, and an answer is never older than a second, however
// the front panel moved the radio meanwhile. A stale image is read first,
// at the main loop; elsewhere the image answers as it stands.
#pragma once

#include <cstdint>
#include <optional>

#include "keldra/rigctld/rig_control.h"
#include "platform/machine.h"

namespace keldra {

class Clarifier;
class Cursor;
class Exchange;
class FilterModel;
class Frequency;
class Link;
class MainLoop;
class Memories;
class Modes;
class Notices;
class RadioStatus;
class RedrawSet;
class TextWindow;
class Tune;
struct Activity;

class RigOperations final : public rigctld::RigControl {
 public:
  static constexpr int64_t kFreshMs = 1000;

  RigOperations(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
                TextWindow& window, Cursor& cursor, Notices& notices, Exchange& exchange, Link& link,
                Frequency& frequency, Modes& modes, Clarifier& clarifier, Memories& memories,
                FilterModel& filterModel, Tune& tune, MainLoop& mainLoop);

  // RTS is up because a client keyed it; false again once RTS went down
  // by any hand (the operator's Tab or Esc, a stop, a shell).
  bool ClientHoldsRts();
  // The main pass is between its waits: the clients' lines wait a moment
  // for the idle wait rather than be refused.
  bool LinesWait() const;

  bool SetsAllowed() const override;
  bool Keyed() const override;
  rigctld::Rprt Read(rigctld::RigPicture& picture) override;
  rigctld::Rprt Standing(rigctld::RigPicture& picture) override;
  rigctld::Rprt SetFrequency(uint32_t freq10Hz) override;
  rigctld::Rprt SetMode(rigctld::ModeCode mode) override;
  rigctld::Rprt Select(rigctld::Selection selection, std::optional<rigctld::VfoBand> band) override;
  rigctld::Rprt SetMemoryChannel(int channel) override;
  rigctld::Rprt SetClarifier(int32_t offset10Hz) override;
  rigctld::Rprt SetPtt(bool on) override;

 private:
  // The operation in a key's frame; the main loop then draws what changed.
  template <typename Operation>
  rigctld::Rprt AsKey(Operation operation);
  // Status positions first..last were refreshed within kFreshMs.
  bool Fresh(int firstPosition, int lastPosition) const;
  rigctld::RigPicture Picture() const;
  // A typed frequency's operation, with the clarifier off.
  rigctld::Rprt SetFrequencyAsTyped(uint32_t freq10Hz);
  // The clarifier's offset, on receive or transmit, from the whole status:
  // the clarified frequency of the VFO or the memory less its own.
  int32_t StandingClarifierOffset() const;
  // The clarifier's offset from the receive frequency's base, as its
  // readout shows it; 0 while the receive clarifier is off.
  int32_t ReceiveClarifierOffset() const;
  // The radio's own 100 Hz and 10 Hz steps, which move the clarifier while
  // it is on.
  void StepClarifier(int32_t delta10Hz);

  // No operation looks at the machine itself (the exchange tells how old
  // the image is); the wiring hands it in all the same.
  platform::Machine& machine_;
  RedrawSet& redraw_;
  Activity& activity_;
  RadioStatus& radio_;
  TextWindow& window_;
  Cursor& cursor_;
  Notices& notices_;
  Exchange& exchange_;
  Link& link_;
  Frequency& frequency_;
  Modes& modes_;
  Clarifier& clarifier_;
  Memories& memories_;
  FilterModel& filterModel_;
  Tune& tune_;
  MainLoop& mainLoop_;
  bool clientKeyed_ = false;
};

}  // namespace keldra
