/*
 * Turns the bytes a client writes into radio state changes and queued answer bytes. Receive
 * gathers five bytes, then OnFrame echoes them and parks the command in pending_; the command
 * takes effect when a confirmation frame lets OnConfirmation pass it to Execute, after which
 * SendReply cuts the answer from a fresh StatusBlock. Everything sent goes through Send, where
 * faults, trace and observer act, and waits in output_ for TakeOutput. The kCommands table decides
 * what a command does and how long its answer is. Tuning goes through MoveDial, which acts on a
 * VFO or the working memory as onVfo says.
 */
#include "ft980sim/radio.h"

#include <cstdio>

#include "ft980/trace_lines.h"

namespace ft980sim {
namespace {

enum class Op {
  ToggleExtControl,
  ReadStatus,
  StepFine,  // 10 Hz and 100 Hz: the clarifier while it is on, else the dial
  StepDial,  // 5 kHz: always the dial
  SetIfWidth,
  SetIfShift,
  SetFskShift,
  SetFrequency,
  SelectChannel,
  SetMode,
  ToggleOffsetDisplay,
  Select,
  SelectGen,
  SelectHam,
  SetUpperTab,
  SetLowerTab,
  ToggleTabs,
  ToggleRitTx,
  ToggleRitRx,
  ToggleMemoryLock,
  WriteMemory,
  BandDown,
  BandUp,
};

// The radio's command set. Instructions other than 0A ignore their
// parameters for the lookup; 0A is decoded by its second byte.
struct CommandInfo {
  uint8_t instruction;
  // Both ends of the range are included, and the range is tested for instruction 0A alone.
  uint8_t paramFirst;
  uint8_t paramLast;
  Op op;
  // Status bytes sent after confirmation: a length above 1 means positions N down to 1, while 1
  // means a single position that SendReply picks by instruction.
  int replyLength;
  // Meaning depends on op: a signed step in 10 Hz units for StepFine and StepDial (-500 is 5 kHz
  // down), a Selection value for Select, and unused 0 for the others.
  int arg;
  std::string_view name;
};

// The 0A ranges do not overlap, so the order of rows does not matter. Second bytes that no row
// covers, such as 19 or 2A, make the command unknown: it is echoed but gets no reply.
constexpr CommandInfo kCommands[] = {
    {0x00, 0x00, 0xFF, Op::ToggleExtControl, 148, 0, "CmdToggleExtControl"},
    {0x01, 0x00, 0xFF, Op::ReadStatus, 148, 0, "CmdReadStatus"},
    {0x02, 0x00, 0xFF, Op::StepFine, 5, 1, "CmdStep10Up"},
    {0x03, 0x00, 0xFF, Op::StepFine, 5, -1, "CmdStep10Down"},
    {0x04, 0x00, 0xFF, Op::SetIfWidth, 1, 0, "CmdSetIfWidth"},
    {0x05, 0x00, 0xFF, Op::SetIfShift, 1, 0, "CmdSetIfShift"},
    {0x06, 0x00, 0xFF, Op::SetFskShift, 1, 0, "CmdSetFskShift"},
    {0x08, 0x00, 0xFF, Op::SetFrequency, 5, 0, "CmdSetFrequency"},
    {0x0A, 0x00, 0x0F, Op::SelectChannel, 22, 0, "CmdSelectChannel"},
    {0x0A, 0x10, 0x17, Op::SetMode, 22, 0, "CmdSetMode"},
    {0x0A, 0x18, 0x18, Op::StepFine, 5, 10, "CmdStep100Up"},
    {0x0A, 0x1B, 0x1B, Op::ToggleOffsetDisplay, 22, 0, "CmdToggleOffsetDisplay"},
    {0x0A, 0x1C, 0x1C, Op::Select, 22, static_cast<int>(Selection::RxM), "CmdSelectRxM"},
    {0x0A, 0x1D, 0x1D, Op::Select, 22, static_cast<int>(Selection::RxV), "CmdSelectRxV"},
    {0x0A, 0x1E, 0x1E, Op::Select, 22, static_cast<int>(Selection::Mem), "CmdSelectMem"},
    {0x0A, 0x1F, 0x1F, Op::Select, 22, static_cast<int>(Selection::Vfo), "CmdSelectVfo"},
    {0x0A, 0x20, 0x20, Op::StepFine, 5, -10, "CmdStep100Down"},
    {0x0A, 0x21, 0x21, Op::SelectGen, 22, 0, "CmdSelectGen"},
    {0x0A, 0x22, 0x22, Op::SelectHam, 22, 0, "CmdSelectHam"},
    {0x0A, 0x23, 0x23, Op::SetUpperTab, 22, 0, "CmdSetUpperTab"},
    {0x0A, 0x24, 0x24, Op::SetLowerTab, 22, 0, "CmdSetLowerTab"},
    {0x0A, 0x25, 0x25, Op::ToggleTabs, 22, 0, "CmdToggleTabs"},
    {0x0A, 0x26, 0x26, Op::ToggleRitTx, 22, 0, "CmdToggleRitTx"},
    {0x0A, 0x27, 0x27, Op::ToggleRitRx, 22, 0, "CmdToggleRitRx"},
    {0x0A, 0x28, 0x28, Op::ToggleMemoryLock, 22, 0, "CmdToggleMemoryLock"},
    {0x0A, 0x29, 0x29, Op::WriteMemory, 22, 0, "CmdWriteMemory"},
    {0x0A, 0x2B, 0x2B, Op::StepDial, 5, -500, "CmdStep5kDown"},
    {0x0A, 0x2C, 0x2C, Op::StepDial, 5, 500, "CmdStep5kUp"},
    {0x0A, 0x2D, 0x2D, Op::BandDown, 148, 0, "CmdBandDown"},
    {0x0A, 0x2F, 0x2F, Op::BandUp, 148, 0, "CmdBandUp"},
};

const CommandInfo* Lookup(const Ft980::Command& command) {
  for (const CommandInfo& info : kCommands) {
    if (info.instruction != command[0]) continue;
    if (info.instruction != 0x0A || (command[1] >= info.paramFirst && command[1] <= info.paramLast))
      return &info;
  }
  return nullptr;
}

// In program order, so it equals the wire bytes 00 00 00 00 0B after Receive has reversed them.
// The match covers all five bytes: 0B with a nonzero parameter is an ordinary unknown command and
// is echoed.
constexpr Ft980::Command kConfirmation = {0x0B, 0, 0, 0, 0};

// The memories as the radio might come from an owner's shack.
constexpr std::array<Channel, kChannelCount> kInitialChannels = {{
    {Mode::Lsb, true, 184000},
    {Mode::Lsb, true, 375000},
    {Mode::Cwn, true, 704000},
    {Mode::Lsb, true, 710000},
    {Mode::Cwn, true, 1012000},
    {Mode::Fsk, true, 1407000},
    {Mode::Usb, true, 1425000},
    {Mode::Usb, true, 1810000},
    {Mode::Usb, true, 2130000},
    {Mode::Usb, true, 2495000},
    {Mode::Usb, true, 2850000},
    {Mode::Fm, true, 2960000},
    {Mode::Amw, false, 500000},
    {Mode::Amw, false, 619500},
    {Mode::Amn, false, 941000},
    {Mode::Amw, false, 1500000},
}};

uint8_t Band(bool ham) {
  return ham ? kBandHam : kBandGen;
}

}  // namespace

bool InGeneralCoverage(uint32_t freq10Hz) {
  return freq10Hz >= kGenLow10Hz && freq10Hz <= kGenHigh10Hz;
}

bool InHamSegment(uint32_t freq10Hz) {
  if (!InGeneralCoverage(freq10Hz)) return false;
  for (const Segment& s : kHamSegments)
    if (freq10Hz >= s.low10Hz && freq10Hz < s.high10Hz) return true;
  return false;
}

std::array<uint8_t, 4> ToBcd4(uint32_t freq10Hz) {
  std::array<uint8_t, 4> out{};
  // Fills from the last byte back, two decimal digits at a time: 1425000 gives 00, 50, 42, 01 and
  // so reads 01 42 50 00. Digits above the eighth would be dropped.
  for (int i = 3; i >= 0; --i) {
    uint8_t low = freq10Hz % 10;
    freq10Hz /= 10;
    uint8_t high = freq10Hz % 10;
    freq10Hz /= 10;
    out[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return out;
}

bool FromBcd4(const uint8_t* bytes, uint32_t& freq10Hz) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t high = bytes[i] >> 4, low = bytes[i] & 0x0F;
    // Leaves freq10Hz untouched on failure, since the result is stored only after all four bytes
    // have passed.
    if (high > 9 || low > 9) return false;
    // Each byte adds two decimal digits: 01 42 50 00 grows as 1, 142, 14250, 1425000.
    value = value * 100 + high * 10 + low;
  }
  freq10Hz = value;
  return true;
}

// The working memory starts as a copy of channel 0 to agree with the initial channelIndex_.
Ft980::Ft980() : channels_(kInitialChannels), working_(kInitialChannels[0]) {}

int Ft980::ReplyLength(const Command& command) {
  const CommandInfo* info = Lookup(command);
  return info ? info->replyLength : 0;
}

std::string_view Ft980::CommandName(const Command& command) {
  // Needs its own test because the confirmation is not in the table; ReplyLength therefore gives 0
  // for it.
  if (command == kConfirmation) return "confirmation";
  const CommandInfo* info = Lookup(command);
  return info ? info->name : "unknown command";
}

void Ft980::Receive(uint8_t byte) {
  frame_[frameCount_++] = byte;
  if (frameCount_ < 5) return;
  // Cleared before the frame is handled, so the next byte starts a new frame whatever becomes of
  // this one.
  frameCount_ = 0;
  Command command;
  // The instruction arrives last on the wire, so the bytes are reversed: 00 00 00 00 01 becomes a
  // command that starts with 01.
  for (int i = 0; i < 5; ++i) command[i] = frame_[4 - i];
  OnFrame(command, frame_);
}

void Ft980::StartNewFrame() {
  // Remarks only when something is really dropped, so a client that leaves between exchanges adds
  // no line to the trace.
  if (frameCount_ > 0 || pending_ || !output_.empty()) Note("line closed: a new frame begins");
  frameCount_ = 0;
  pending_.reset();
  output_.clear();
}

void Ft980::TraceLine(std::string_view text) const {
  if (trace_) trace_(ft980::RemarkLine(text));
}

std::vector<uint8_t> Ft980::TakeOutput() {
  std::vector<uint8_t> out;
  out.swap(output_);
  return out;
}

void Ft980::OnFrame(const Command& command, const std::array<uint8_t, 5>& wire) {
  // Confirmations count too, so a command and its confirmation add two frames.
  ++frames_;
  faults_.CountFrame();
  if (trace_) trace_(ft980::ToRadioLine(wire, CommandName(command)));
  if (observer_)
    observer_({Direction::ToRadio, {wire.begin(), wire.end()}, std::string(CommandName(command))});
  if (command == kConfirmation) {
    OnConfirmation();
    return;
  }
  // The echo goes out at once, under external control or not.
  std::array<uint8_t, 5> echo = wire;
  if (faults_.SpoilEcho()) {
    // Only the copy is spoiled, in its last wire byte, the instruction: 01 is echoed as FE. The
    // pending command stays correct and can still be confirmed.
    echo[4] = static_cast<uint8_t>(~echo[4]);
    Note("fault: wrong echo");
  }
  Send(echo.data(), echo.size(), "echo");
  // Unknown commands are parked as well and turned down only at confirmation. A second command
  // sent before the confirmation replaces the first, which is then never executed.
  pending_ = command;
}

void Ft980::OnConfirmation() {
  if (!pending_) {
    Note("no command to confirm: no reply");
    return;
  }
  Command command = *pending_;
  // Cleared before the checks below, so even a command that gets no reply is used up and a
  // repeated confirmation finds nothing to run.
  pending_.reset();
  const CommandInfo* info = Lookup(command);
  if (!info) {
    Note("unknown command: no reply");
    return;
  }
  // The toggle must pass while external control is off, or a client could never switch it on.
  if (!extControl_ && info->op != Op::ToggleExtControl) {
    Note("not under external control: no reply");
    return;
  }
  // Runs before the reply is built, so the answer shows the new state. A setting refused inside
  // Execute still gets its full reply, with the old value in it, and the client learns of the
  // refusal from that.
  Execute(command);
  SendReply(command, info->replyLength);
}

void Ft980::Execute(const Command& command) {
  const CommandInfo* info = Lookup(command);
  if (!info) return;
  const uint8_t param = command[1];
  switch (info->op) {
    case Op::ToggleExtControl:
      extControl_ = !extControl_;
      Note(extControl_ ? "external control on" : "external control off");
      break;
    case Op::ReadStatus: break;
    case Op::StepFine: StepFine(info->arg); break;
    // Widened to 64 bits so that a step below zero becomes negative and is refused by MoveDial
    // instead of wrapping round to a huge frequency.
    case Op::StepDial: MoveDial(static_cast<int64_t>(DialFreq()) + info->arg); break;
    case Op::SetIfWidth:
      if (param <= 254)
        ifWidth_ = param;
      else
        Note("refused: IF width above 254");
      break;
    case Op::SetIfShift:
      if (param <= 30)
        ifShift_ = param;
      else
        Note("refused: IF shift above 30");
      break;
    case Op::SetFskShift:
      if (param == 0x00 || param == 0x40 || param == 0x80 || param == 0xC0)
        fskShift_ = param;
      else
        Note("refused: no such FSK shift");
      break;
    case Op::SetFrequency: {
      uint32_t freq = 0;
      if (FromBcd4(&command[1], freq))
        MoveDial(freq);
      else
        Note("refused: not a BCD frequency");
      break;
    }
    case Op::SelectChannel:
      // The table admits 00 to 0F here, which keeps the index within the 16 channels. Changes to
      // the working memory that were not written back are lost.
      channelIndex_ = param;
      working_ = channels_[param];
      break;
    case Op::SetMode: {
      // The table admits 10 to 17, which map onto Mode values 0 to 7.
      Mode mode = static_cast<Mode>(param - 0x10);
      if (onVfo())
        (useHam_ ? hamMode_ : genMode_) = mode;
      else
        working_.mode = mode;
      break;
    }
    case Op::ToggleOffsetDisplay: offsetDisplay_ = !offsetDisplay_; break;
    case Op::Select: selection_ = static_cast<Selection>(info->arg); break;
    case Op::SelectGen: useHam_ = false; break;
    case Op::SelectHam: useHam_ = true; break;
    case Op::SetUpperTab: upperTab_ = operatingFreq(); break;
    case Op::SetLowerTab: lowerTab_ = operatingFreq(); break;
    case Op::ToggleTabs: tabsOn_ = !tabsOn_; break;
    case Op::ToggleRitTx:
    case Op::ToggleRitRx:
      (info->op == Op::ToggleRitTx ? ritTx_ : ritRx_) ^= true;
      // Switching the clarifier off altogether clears its offset.
      if (!ClarifierOn()) offset_ = 0;
      break;
    case Op::ToggleMemoryLock: memoryLocked_ = !memoryLocked_; break;
    case Op::WriteMemory:
      // Stores the dial of the side in use without the clarifier offset, unlike the tabs above,
      // which take the operating frequency with it.
      channels_[channelIndex_] = Channel{operatingMode(), DialIsHam(), DialFreq()};
      working_ = channels_[channelIndex_];
      break;
    case Op::BandDown:
    case Op::BandUp: BandStep(info->op == Op::BandUp); break;
  }
}

void Ft980::SendReply(const Command& command, int length) {
  std::array<uint8_t, kStatusSize> status = StatusBlock();
  if (length == 1) {
    // Instructions 04, 05 and 06 answer with the setting they change: IF width at 23, IF shift at
    // 26 and FSK shift at 24.
    int position = command[0] == 0x04 ? 23 : command[0] == 0x05 ? 26 : 24;
    Send(&status[position - 1], 1, "reply 1");
    return;
  }
  // Position N goes first, position 1 last.
  std::vector<uint8_t> reply(status.rend() - length, status.rend());
  Send(reply.data(), reply.size(), "reply " + std::to_string(length));
}

void Ft980::Send(const uint8_t* bytes, size_t count, std::string_view what) {
  // Comes before trace and observer, so bytes withheld by this fault appear in neither as sent.
  if (faults_.Silent()) {
    Note("fault: silent, " + std::string(what) + " not sent");
    return;
  }
  if (trace_) {
    const std::span<const uint8_t> sent(bytes, count);
    // Shows the bytes as they were meant to go, before the per-byte faults; the observer below
    // gets the bytes after them.
    trace_(what == "echo" ? ft980::EchoLine(sent) : ft980::ReplyLine(static_cast<int>(count), sent));
  }
  // The queue may still hold earlier bytes, so this mark lets the observer see just what this call
  // added.
  const size_t before = output_.size();
  for (size_t i = 0; i < count; ++i) {
    FaultInjector::Outcome out = faults_.Apply(bytes[i]);
    if (out.fault && trace_) {
      char buf[80];
      std::snprintf(buf, sizeof buf, "fault: byte %zu of %.*s %s", i + 1, static_cast<int>(what.size()),
                    what.data(), out.fault);
      Note(buf);
    }
    // A byte with zero copies is dropped and one with two is doubled, so the queue can grow by
    // more or less than count.
    for (int c = 0; c < out.copies; ++c) output_.push_back(out.value);
  }
  if (observer_) {
    // What actually left, faults and all.
    std::vector<uint8_t> sent(output_.begin() + static_cast<std::ptrdiff_t>(before), output_.end());
    observer_({Direction::FromRadio, std::move(sent), std::string(what)});
  }
}

// In split operation the answer flips with the transmitter: keying RTS in RxM moves dial, mode and
// band from the working memory to the VFO.
bool Ft980::onVfo() const {
  switch (selection_) {
    case Selection::Vfo: return true;
    case Selection::Mem: return false;
    case Selection::RxM:  // receive on the memory, transmit on the VFO
      return transmitting_;
    case Selection::RxV:  // receive on the VFO, transmit on the memory
      return !transmitting_;
  }
  return true;
}

uint32_t Ft980::DialFreq() const {
  if (!onVfo()) return working_.freq10Hz;
  return useHam_ ? hamVfo_ : genVfo_;
}

void Ft980::SetDialFreq(uint32_t freq10Hz) {
  if (!onVfo())
    working_.freq10Hz = freq10Hz;
  else
    (useHam_ ? hamVfo_ : genVfo_) = freq10Hz;
}

bool Ft980::DialIsHam() const {
  return onVfo() ? useHam_ : working_.ham;
}

uint32_t Ft980::operatingFreq() const {
  int64_t freq = DialFreq();
  if (ClarifierApplies()) freq += offset_;
  // Held at zero because a low dial with a negative offset would otherwise wrap round in the
  // unsigned result.
  return freq < 0 ? 0 : static_cast<uint32_t>(freq);
}

Mode Ft980::operatingMode() const {
  return onVfo() ? vfoMode() : working_.mode;
}

bool Ft980::MoveDial(int64_t freq10Hz) {
  // The lock guards the working memory alone; a VFO can be tuned while it is on.
  if (!onVfo() && memoryLocked_) {
    Note("refused: memory locked");
    return false;
  }
  // Has to come before the narrowing below, which would turn a negative or very large value into a
  // plausible frequency.
  if (freq10Hz < 0 || freq10Hz > kGenHigh10Hz) {
    Note("refused: outside general coverage");
    return false;
  }
  uint32_t freq = static_cast<uint32_t>(freq10Hz);
  if (DialIsHam() ? !InHamSegment(freq) : !InGeneralCoverage(freq)) {
    Note(DialIsHam() ? "refused: outside the amateur bands" : "refused: outside general coverage");
    return false;
  }
  // Both tabs are included: with 1400000 and 1435000 set, 1435000 is accepted and 1435001 refused.
  if (tabsOn_ && (freq < lowerTab_ || freq > upperTab_)) {
    Note("refused: outside the tabs");
    return false;
  }
  SetDialFreq(freq);
  return true;
}

void Ft980::StepFine(int32_t delta10Hz) {
  if (!ClarifierOn()) {
    MoveDial(static_cast<int64_t>(DialFreq()) + delta10Hz);
    return;
  }
  // A step past the limit is refused whole, not cut short: from 995 a step of 10 leaves 995, while
  // from 990 it reaches 1000.
  int32_t offset = offset_ + delta10Hz;
  if (offset > static_cast<int32_t>(kClarifierLimit10Hz) ||
      offset < -static_cast<int32_t>(kClarifierLimit10Hz)) {
    Note("refused: clarifier at its limit");
    return;
  }
  offset_ = offset;
}

// HAM: to the low edge of the next or previous amateur segment, round the
// list; GEN: one MHz up or down within general coverage.
void Ft980::BandStep(bool up) {
  const uint32_t dial = DialFreq();
  if (!DialIsHam()) {
    MoveDial(static_cast<int64_t>(dial) + (up ? 100000 : -100000));
    return;
  }
  const int n = static_cast<int>(kHamSegments.size());
  int current = -1;
  for (int i = 0; i < n; ++i)
    if (dial >= kHamSegments[i].low10Hz && dial < kHamSegments[i].high10Hz) current = i;
  int target;
  if (current >= 0) {
    // Adding n - 1 steps back one without a negative remainder: from segment 0, (0 + 8) % 9 gives
    // 8, the highest band.
    target = (current + (up ? 1 : n - 1)) % n;
  } else if (up) {
    // For a HAM dial between segments. Scanning downwards leaves the nearest segment above: from
    // 1200000 it ends at 1400000. With none above, the first segment stays chosen.
    target = 0;
    for (int i = n - 1; i >= 0; --i)
      if (kHamSegments[i].low10Hz > dial) target = i;
  } else {
    // The mirror case: scanning upwards from 1200000 ends at 1000000, and a dial below every
    // segment wraps to the last.
    target = n - 1;
    for (int i = 0; i < n; ++i)
      if (kHamSegments[i].low10Hz < dial) target = i;
  }
  MoveDial(kHamSegments[target].low10Hz);
}

bool Ft980::Cts() const {
  // The receiver is muted while the radio transmits.
  return !transmitting_ && signals_.Heard(operatingFreq());
}

std::array<uint8_t, kStatusSize> Ft980::StatusBlock() const {
  // Starts as zeros, so positions not set below (17, 25, 28 and 30) read 0.
  std::array<uint8_t, kStatusSize> s{};
  auto put = [&s](int position, uint8_t value) { s[position - 1] = value; };
  auto putFreq = [&s](int position, uint32_t freq10Hz) {
    std::array<uint8_t, 4> bcd = ToBcd4(freq10Hz);
    for (int i = 0; i < 4; ++i) s[position - 1 + i] = bcd[i];
  };
  // Adds the offset whether or not the clarifier applies now. With only the Tx clarifier on,
  // offset 100 and a VFO at 1425000, position 49 shows 1425100 while position 2 shows 1425000
  // during receive.
  auto clarified = [this](uint32_t base) {
    int64_t f = static_cast<int64_t>(base) + offset_;
    return f < 0 ? 0u : static_cast<uint32_t>(f);
  };
  // Follows the HAM/GEN choice even while the memory is in use, where DialFreq would give the
  // working memory.
  const uint32_t vfoFreq = useHam_ ? hamVfo_ : genVfo_;

  uint8_t flags = 0;
  if (transmitting_) flags |= 0x01;
  if (selection_ == Selection::RxM || selection_ == Selection::RxV) flags |= 0x08;
  if (onVfo()) flags |= 0x20;
  if (ClarifierOn()) flags |= 0x40;
  put(1, flags);
  putFreq(2, operatingFreq());
  put(6, static_cast<uint8_t>(operatingMode()));
  put(7, Band(DialIsHam()));
  putFreq(8, upperTab_);
  putFreq(12, lowerTab_);
  put(16, static_cast<uint8_t>(channelIndex_));
  put(18, offsetDisplay_ ? 1 : 0);
  put(19, static_cast<uint8_t>(selection_));
  put(20, tabsOn_ ? 1 : 0);
  put(21, static_cast<uint8_t>((ritRx_ ? 0x20 : 0) | (ritTx_ ? 0x40 : 0)));
  put(22, memoryLocked_ ? 0 : 1);
  put(23, ifWidth_);
  put(24, fskShift_);
  put(26, ifShift_);
  put(27, extControl_ ? 1 : 0);
  put(29, static_cast<uint8_t>(working_.mode));
  putFreq(31, working_.freq10Hz);
  putFreq(35, clarified(working_.freq10Hz));
  put(39, static_cast<uint8_t>(vfoMode()));
  put(40, Band(useHam_));
  putFreq(41, hamVfo_);
  putFreq(45, genVfo_);
  putFreq(49, clarified(vfoFreq));
  // Six bytes per channel: channel 1 starts at 6 + 47 = 53, and channel 16 starts at 143 with its
  // frequency ending at 148, the last position.
  for (int c = 1; c <= kChannelCount; ++c) {
    const Channel& ch = channels_[c - 1];
    put(6 * c + 47, static_cast<uint8_t>(ch.mode));
    put(6 * c + 48, Band(ch.ham));
    putFreq(6 * c + 49, ch.freq10Hz);
  }
  return s;
}

}  // namespace ft980sim
