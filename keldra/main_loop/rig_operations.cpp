#include "keldra/main_loop/rig_operations.h"

#include <algorithm>
#include <cstdlib>

#include "ft980/cat.h"
#include "keldra/dialogues/tune.h"
#include "keldra/link/activity.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "keldra/main_loop/main_loop.h"
#include "keldra/radio/clarifier.h"
#include "keldra/radio/filter_model.h"
#include "keldra/radio/frequency.h"
#include "keldra/radio/memories.h"
#include "keldra/radio/modes.h"
#include "keldra/rigctld/names.h"
#include "keldra/screen/cursor.h"
#include "keldra/screen/frequency_writers.h"
#include "keldra/screen/text_window.h"

namespace keldra {

using rigctld::Rprt;
using rigctld::VfoBand;
using rigctld::VfoName;

namespace {

// The keys accept a frequency below the radio's range with a warning on
// the message line, which a client would never see: a client is refused.
constexpr std::string_view kBelowRangeNotice = "Client Cmd refused: FT-980 receives from 150 KHz up";

// The clarifier's steps in 10 Hz units.
constexpr int32_t kCoarseStep10Hz = 10;

// A client's command runs at the idle wait: the keys the operator types
// meanwhile are his, kept for the main loop.
class ClientCommand {
 public:
  explicit ClientCommand(Activity& activity) : activity_(activity), was_(activity.clientCommand) {
    activity_.clientCommand = true;
  }
  ~ClientCommand() { activity_.clientCommand = was_; }
  ClientCommand(const ClientCommand&) = delete;
  ClientCommand& operator=(const ClientCommand&) = delete;

 private:
  Activity& activity_;
  bool was_;
};

VfoBand VfoBandOf(const RadioStatus& r) {
  return r.vfoHamSelected ? VfoBand::Ham : VfoBand::Gen;
}

bool ReceiveClarifierOn(RitState state) {
  return state == RitState::Rx || state == RitState::Both;
}

}  // namespace

RigOperations::RigOperations(platform::Machine& machine, RedrawSet& redraw, Activity& activity,
                             RadioStatus& radio, TextWindow& window, Cursor& cursor, Notices& notices,
                             Exchange& exchange, Link& link, Frequency& frequency, Modes& modes,
                             Clarifier& clarifier, Memories& memories, FilterModel& filterModel, Tune& tune,
                             MainLoop& mainLoop)
    : machine_(machine),
      redraw_(redraw),
      activity_(activity),
      radio_(radio),
      window_(window),
      cursor_(cursor),
      notices_(notices),
      exchange_(exchange),
      link_(link),
      frequency_(frequency),
      modes_(modes),
      clarifier_(clarifier),
      memories_(memories),
      filterModel_(filterModel),
      tune_(tune),
      mainLoop_(mainLoop) {}

bool RigOperations::ClientHoldsRts() {
  if (!link_.rtsHigh) clientKeyed_ = false;
  return clientKeyed_;
}

bool RigOperations::SetsAllowed() const {
  return mainLoop_.clientTurn() == ClientTurn::Open && exchange_.inControl && setsRefused_ == 0;
}

// RTS itself: the image's transmit flag stays set until the next exchange
// after RTS went down, and would hold the next set back.
bool RigOperations::Keyed() const {
  return link_.rtsHigh;
}

bool RigOperations::LinesWait() const {
  return mainLoop_.clientTurn() == ClientTurn::Busy;
}

template <typename Operation>
Rprt RigOperations::AsKey(Operation operation) {
  ClientCommand command(activity_);
  cursor_.HideCursor();
  window_.ClearMessageLine();
  frequency_.RememberFrequency();
  const Rprt result = operation();
  redraw_.Request(Redraw::Radio);
  return result;
}

bool RigOperations::Fresh(int firstPosition, int lastPosition) const {
  const std::optional<int64_t> readMs = exchange_.wholeStatusReadMs();
  return firstPosition >= 1 && lastPosition <= kStatusLength && readMs &&
         machine_.clock().NowMs() - *readMs < kFreshMs;
}

Rprt RigOperations::Read(rigctld::RigPicture& picture) {
  // The picture's positions lie in the setup part of the status.
  if (!Fresh(1, kSetupLength) && SetsAllowed()) {
    ClientCommand command(activity_);
    exchange_.SendAndRead(CmdReadStatus);
    // What the read found (the front panel's doings) shows too.
    redraw_.Request(Redraw::Radio);
  }
  return Standing(picture);
}

Rprt RigOperations::Standing(rigctld::RigPicture& picture) {
  // Control is taken with a whole status read: until then the image holds
  // nothing of the radio.
  if (!exchange_.inControl) return Rprt::Rejected;
  picture = Picture();
  return Rprt::Ok;
}

// The sides as the whole status holds them; the receive side as the short
// replies keep it, which every set refreshes: the operating frequency less
// the clarifier's offset, and the operating mode. While the radio
// transmits those are the transmit side's, and no set moves the radio.
rigctld::RigPicture RigOperations::Picture() const {
  const RadioStatus& r = radio_;
  rigctld::RigPicture picture;
  picture.selection = static_cast<Selection>(static_cast<uint8_t>(r.selection()) & 0x03);
  picture.vfoBand = VfoBandOf(r);
  const int channel = r.memoryChannel() + 1;
  picture.memoryChannel = channel >= rigctld::kFirstChannel && channel <= rigctld::kLastChannel
                              ? channel
                              : rigctld::kFirstChannel;
  picture.clarifierOffset10Hz = ReceiveClarifierOffset();
  picture.transmitting = r.transmitting;

  const bool onHam = picture.vfoBand == VfoBand::Ham;
  picture.side(VfoName::VfoA) = {UnitsFromBcd(r.hamVfoFreq()),
                                 onHam ? std::optional(r.vfoMode()) : std::nullopt};
  picture.side(VfoName::VfoB) = {UnitsFromBcd(r.genVfoFreq()),
                                 onHam ? std::nullopt : std::optional(r.vfoMode())};
  picture.side(VfoName::Mem) = {UnitsFromBcd(r.memoryFreq()), r.memoryMode()};
  if (!r.transmitting) {
    const int64_t base = int64_t{UnitsFromBcd(r.operatingFreq())} - picture.clarifierOffset10Hz;
    picture.side(rigctld::ReceiveVfo(picture)) = {static_cast<uint32_t>(std::max<int64_t>(base, 0)),
                                                  r.operatingMode()};
  }
  return picture;
}

int32_t RigOperations::StandingClarifierOffset() const {
  const RadioStatus& r = radio_;
  if (r.memorySelected)
    return ClarifierOffset(r, status::kMemoryClarifier.position, status::kMemoryFreq.position);
  const int base = r.vfoHamSelected ? status::kHamVfoFreq.position : status::kGenVfoFreq.position;
  return ClarifierOffset(r, status::kVfoClarifier.position, base);
}

int32_t RigOperations::ReceiveClarifierOffset() const {
  if (!ReceiveClarifierOn(clarifier_.state())) return 0;
  const RadioStatus& r = radio_;
  const Selection selection = r.selection();
  if (selection == Selection::Mem || selection == Selection::RxM)
    return ClarifierOffset(r, status::kMemoryClarifier.position, status::kMemoryFreq.position);
  const int vfo = r.vfoHamSelected ? status::kHamVfoFreq.position : status::kGenVfoFreq.position;
  return ClarifierOffset(r, status::kVfoClarifier.position, vfo);
}

// As a typed frequency: refused on a locked memory; then set, checked and
// held to the floor and the tab limits, a refusal putting the radio back.
// With the clarifier on, the radio's way round, as a restored setup goes:
// the clarifier off (the radio clears its offset), the frequency set as
// above, the clarifier back in its state, and its offset rebuilt with the
// radio's own steps, one a turn; the set's outcome answers at the end.
Rprt RigOperations::SetFrequency(uint32_t freq10Hz) {
  if (continuing_ && clarifierSteps_ && clarifierSteps_->forFrequency10Hz == freq10Hz)
    return AsKey([&] { return StepClarifier(); });
  clarifierSteps_.reset();
  return AsKey([&] {
    if (memories_.MemoryLockedGuard()) return Rprt::Rejected;
    if (freq10Hz < ft980::kLowestReceive10Hz) {
      notices_.Notice(kBelowRangeNotice);
      return Rprt::Rejected;
    }
    if (!radio_.ritOn) return SetFrequencyAsTyped(freq10Hz);
    // The offset stands in the whole status only.
    exchange_.SendAndRead(CmdReadStatus);
    const RitState state = clarifier_.state();
    const int32_t offset =
        std::clamp(StandingClarifierOffset(), -rigctld::kClarifierLimit10Hz, rigctld::kClarifierLimit10Hz);
    clarifier_.RitOff();
    // A refusal goes back to the frequency without the offset.
    frequency_.RememberFrequency();
    const Rprt result = SetFrequencyAsTyped(freq10Hz);
    clarifier_.GoToState(state);
    // Back on, the clarifier starts from no offset.
    clarifierSteps_ = ClarifierSteps{offset, 0, exchange_.CommandsSent(), freq10Hz, result};
    unfinished_ = true;
    return result;
  });
}

Rprt RigOperations::SetFrequencyAsTyped(uint32_t freq10Hz) {
  const Bcd4Freq asked = BcdFromUnits(freq10Hz);
  frequency_.SetFrequencyChecked(asked);
  frequency_.CheckFrequencyLimits(asked);
  return radio_.operatingFreq() == asked ? Rprt::Ok : Rprt::Rejected;
}

// As a typed mode: the mode exchange, whose reply holds the mode, and the
// filter model's retune.
Rprt RigOperations::SetMode(ModeCode mode) {
  return AsKey([&] {
    modes_.SetMode(mode);
    filterModel_.RetuneForMode();
    return radio_.operatingMode() == mode ? Rprt::Ok : Rprt::Rejected;
  });
}

// The VFO's band first, with the HAM/GEN key's operation, which works on
// the VFO only; then the selection as the configuration box makes it.
Rprt RigOperations::Select(Selection selection, std::optional<VfoBand> band) {
  return AsKey([&] {
    if (band && VfoBandOf(radio_) != *band) {
      if (radio_.memorySelected) modes_.SetSelection(Selection::Vfo);
      modes_.ToggleHamGen();
    }
    if (radio_.selection() != selection) {
      modes_.SetSelection(selection);
      if (radio_.ritOn) clarifier_.RitOff();
    }
    exchange_.SendAndRead(CmdReadStatus);
    const bool placed = radio_.selection() == selection && (!band || VfoBandOf(radio_) == *band);
    return placed ? Rprt::Ok : Rprt::Rejected;
  });
}

// As the memory display selects a channel: the clarifier off first on a
// memory.
Rprt RigOperations::SetMemoryChannel(int channel) {
  return AsKey([&] {
    if (radio_.memorySelected && radio_.ritOn) clarifier_.RitOff();
    memories_.SelectChannel(channel);
    return radio_.memoryChannel() + 1 == channel ? Rprt::Ok : Rprt::Rejected;
  });
}

// The receive clarifier brought on with the fewest toggles, then moved by
// the radio's own steps as the arrow keys move it, from where it stands or
// from zero when that is nearer: one step a turn, the last turn reading the
// radio to check. An offset beyond the radio's range is refused before
// anything is sent.
Rprt RigOperations::SetClarifier(int32_t offset10Hz) {
  if (std::abs(offset10Hz) > rigctld::kClarifierLimit10Hz) return Rprt::InvalidParameter;
  if (continuing_ && clarifierSteps_ && clarifierSteps_->target10Hz == offset10Hz)
    return AsKey([&] { return StepClarifier(); });
  clarifierSteps_.reset();
  return AsKey([&] {
    if (offset10Hz == 0) {
      if (radio_.ritOn) clarifier_.RitOff();
      return radio_.ritOn ? Rprt::Rejected : Rprt::Ok;
    }
    if (memories_.MemoryLockedGuard()) return Rprt::Rejected;
    if (!ReceiveClarifierOn(clarifier_.state())) clarifier_.GoToState(RitState::Rx);
    exchange_.SendAndRead(CmdReadStatus);
    if (!ReceiveClarifierOn(clarifier_.state())) return Rprt::Rejected;
    int32_t offset = ReceiveClarifierOffset();
    if (std::abs(offset10Hz) < std::abs(offset10Hz - offset)) {
      clarifier_.ResetToState(clarifier_.state());
      exchange_.SendAndRead(CmdReadStatus);
      offset = ReceiveClarifierOffset();
    }
    clarifierSteps_ = ClarifierSteps{offset10Hz, offset, exchange_.CommandsSent()};
    unfinished_ = true;
    return Rprt::Ok;
  });
}

bool RigOperations::StepsClarifierOn() const {
  return clarifierSteps_->forFrequency10Hz ? radio_.ritOn : ReceiveClarifierOn(clarifier_.state());
}

int32_t RigOperations::StepsClarifierOffset() const {
  return clarifierSteps_->forFrequency10Hz ? StandingClarifierOffset() : ReceiveClarifierOffset();
}

Rprt RigOperations::StepClarifier() {
  ClarifierSteps& steps = *clarifierSteps_;
  if (exchange_.CommandsSent() != steps.commandsSent) {
    // Something else worked the radio since the last step: where does the
    // clarifier stand now? The step follows in the same turn, so that
    // whatever talks to the radio between turns cannot hold it still.
    exchange_.SendAndRead(CmdReadStatus);
    if (!StepsClarifierOn()) {
      clarifierSteps_.reset();
      return Rprt::Rejected;
    }
    steps.offset10Hz = StepsClarifierOffset();
  }
  const int32_t delta = steps.target10Hz - steps.offset10Hz;
  if (delta == 0) {
    const ClarifierSteps done = steps;
    clarifierSteps_.reset();
    frequency_.AfterFrequencyChange();
    exchange_.SendAndRead(CmdReadStatus);
    const bool placed = done.forFrequency10Hz ? radio_.ritOn && StandingClarifierOffset() == done.target10Hz
                                              : ReceiveClarifierOffset() == done.target10Hz;
    return placed ? done.outcome : Rprt::Rejected;
  }
  const bool coarse = std::abs(delta) >= kCoarseStep10Hz;
  const int32_t step = (coarse ? kCoarseStep10Hz : 1) * (delta > 0 ? 1 : -1);
  if (coarse) {
    exchange_.SendAndRead(delta > 0 ? CmdStep100Up : CmdStep100Down);
  } else {
    exchange_.SendAndRead(delta > 0 ? CmdStep10Up : CmdStep10Down);
  }
  steps.offset10Hz += step;
  steps.commandsSent = exchange_.CommandsSent();
  unfinished_ = true;
  return Rprt::Ok;
}

// RTS as the Tab key toggles it. A transmitter the operator keyed stays
// his: a client cannot take it. Dropping is never refused; away from the
// main loop it is the line alone, with its mark, since the Tab key's
// follow-up would talk to the radio in the middle of whatever runs.
Rprt RigOperations::SetPtt(bool on) {
  if (on) {
    if (link_.rtsHigh) return ClientHoldsRts() ? Rprt::Ok : Rprt::Rejected;
    const Rprt result = AsKey([&] {
      tune_.TuneToggle();
      return link_.rtsHigh ? Rprt::Ok : Rprt::Rejected;
    });
    clientKeyed_ = link_.rtsHigh;
    return result;
  }
  clientKeyed_ = false;
  if (!link_.rtsHigh) return Rprt::Ok;
  // Inside another client command's exchange (a hang-up, the time limit)
  // the line drops at once; the radio is not talked to in the middle.
  if (SetsAllowed() && !activity_.clientCommand) {
    AsKey([&] {
      tune_.TuneToggle();
      return Rprt::Ok;
    });
  } else {
    link_.ToggleKeyLine(KeyLine::Rts);
    radio_.transmitting = false;
    // A pop-up over the line's mark would bring the old mark back; the
    // prompt says receive again at the idle wait.
    redraw_.Request(Redraw::FrequencyArea);
    redraw_.Request(Redraw::Radio);
  }
  return Rprt::Ok;
}

}  // namespace keldra
