#include "keldra/rigctld/server_session.h"

#include <algorithm>
#include <cmath>

#include "keldra/rigctld/dump_state.h"
#include "keldra/rigctld/names.h"

namespace keldra::rigctld {

namespace {

// The radio takes eight BCD digits of 10 Hz.
constexpr int64_t kMaxFreq10Hz = 99999999;
constexpr int64_t kMaxRitHz = kClarifierLimit10Hz * 10;
// Hamlib's power states: off, on, standby, operate.
constexpr int64_t kPowerOn = 1;
constexpr int64_t kPowerStates[] = {0, 1, 2, 4};

std::string ReportLine(Rprt result) {
  return "RPRT " + std::to_string(static_cast<int>(result)) + "\n";
}

bool IsSplit(Selection selection) {
  return selection == Selection::RxM || selection == Selection::RxV;
}

// Where a VFO name puts the radio when selected; VFO alone leaves the
// VFO's band as it is.
struct Placement {
  Selection selection;
  std::optional<VfoBand> band;
};

std::optional<Placement> PlacementFor(VfoWord word, const RigPicture& picture) {
  switch (word) {
    case VfoWord::Vfo: return Placement{Selection::Vfo, std::nullopt};
    case VfoWord::Current: return std::nullopt;
    default: break;
  }
  switch (Resolve(word, picture)) {
    case VfoName::VfoA: return Placement{Selection::Vfo, VfoBand::Ham};
    case VfoName::VfoB: return Placement{Selection::Vfo, VfoBand::Gen};
    case VfoName::Mem: return Placement{Selection::Mem, std::nullopt};
  }
  return std::nullopt;
}

bool PlacedAt(const Placement& placement, const RigPicture& picture) {
  return picture.selection == placement.selection && (!placement.band || picture.vfoBand == *placement.band);
}

// Hertz to the nearest 10 Hz, halves away from zero.
int64_t To10Hz(double hz) {
  // 14074005 Hz is 1407400.5 units and gives 1407401; -15 Hz gives -2.
  return std::llround(hz / 10.0);
}

std::vector<std::string> ModeValues(const SidePicture& side) {
  const ModeRow& row = RowOf(*side.mode);
  return {std::string(row.name), std::to_string(row.passbandHz)};
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

ServerSession::Reply ServerSession::HandleLine(ClientId client, std::string_view line, int64_t nowMs) {
  Tick(nowMs);
  const CommandLine parsed = ParseCommandLine(line);
  switch (parsed.kind) {
    case CommandLine::Kind::Blank: return {};
    case CommandLine::Kind::Unknown: return {ReportLine(Rprt::NotImplemented)};
    case CommandLine::Kind::Command: break;
  }
  const CommandInfo& info = *parsed.command;
  Answer answer;
  const int count = static_cast<int>(parsed.args.size());
  if (count < info.minArgs || count > info.maxArgs) {
    answer.result = Rprt::InvalidParameter;
  } else if (info.id == CommandId::Quit) {
    return {{}, true};
  } else {
    answer = Execute(parsed, client, nowMs);
  }

  if (parsed.separator == 0) {
    if (answer.result != Rprt::Ok || answer.values.empty()) return {ReportLine(answer.result)};
    std::string text;
    for (const std::string& value : answer.values) text += value + "\n";
    return {text};
  }
  // The extended answer: "get_freq: VFOA", "Frequency: 14074000", "RPRT 0".
  const char separator = parsed.separator;
  std::string text = std::string(info.longName) + ":";
  if (parsed.vfoWord) text += " " + std::string(*parsed.vfoWord);
  for (std::string_view arg : parsed.args) text += " " + std::string(arg);
  text += separator;
  for (size_t i = 0; i < answer.values.size(); ++i) {
    const std::string_view name = i < info.items.size() ? info.items[i] : std::string_view();
    text += (name.empty() ? "" : std::string(name) + ": ") + answer.values[i] + separator;
  }
  return {text + ReportLine(answer.result)};
}

ServerSession::Answer ServerSession::Execute(const CommandLine& line, ClientId client, int64_t nowMs) {
  const Args& args = line.args;
  switch (line.command->id) {
    case CommandId::ChkVfo: return {Rprt::Ok, {"CHKVFO 1"}};
    case CommandId::DumpState: return {Rprt::Ok, LinesOf(DumpState())};
    case CommandId::GetPowerstat: return {Rprt::Ok, {"1"}};
    case CommandId::GetLockMode: return {Rprt::Ok, {"0"}};
    case CommandId::SetFreq: return {SetFreq(args, line.vfoWord)};
    case CommandId::SetMode: return {SetMode(args, line.vfoWord)};
    case CommandId::SetVfo: return {SetVfo(args)};
    case CommandId::SetPtt: return {SetPtt(args, client, nowMs)};
    case CommandId::SetSplitVfo: return {SetSplit(args)};
    case CommandId::SetMem: return {SetMem(args)};
    case CommandId::SetRit: return {SetRit(args)};
    case CommandId::SetPowerstat: return {SetPowerstat(args)};
    // The radio transmits on the memory or on the VFO in use, each set
    // as the receive side is: there is no transmit side of its own.
    case CommandId::SetSplitFreq:
    case CommandId::SetSplitMode: return {Rprt::NotAvailable};
    default: return Get(line.command->id, line.vfoWord);
  }
}

ServerSession::Answer ServerSession::Get(CommandId id, const VfoWordText& vfoWord) {
  RigPicture picture;
  if (Rprt result = rig_.Read(picture); result != Rprt::Ok) return {result};
  const VfoName addressed = vfoWord ? Resolve(*ParseVfoWord(*vfoWord), picture) : ReceiveVfo(picture);
  const SidePicture& transmit = picture.side(TransmitVfo(picture));
  switch (id) {
    case CommandId::GetFreq:
      return {Rprt::Ok, {std::to_string(int64_t{picture.side(addressed).freq10Hz} * 10)}};
    case CommandId::GetMode: {
      // The block holds the mode of the VFO in use only.
      const SidePicture& side = picture.side(addressed);
      if (!side.mode) return {Rprt::NotAvailable};
      return {Rprt::Ok, ModeValues(side)};
    }
    case CommandId::GetVfo: return {Rprt::Ok, {std::string(NameOf(ReceiveVfo(picture)))}};
    case CommandId::GetPtt: return {Rprt::Ok, {picture.transmitting ? "1" : "0"}};
    case CommandId::GetSplitVfo:
      return {Rprt::Ok, {IsSplit(picture.selection) ? "1" : "0", std::string(NameOf(TransmitVfo(picture)))}};
    case CommandId::GetMem: return {Rprt::Ok, {std::to_string(picture.memoryChannel)}};
    case CommandId::GetRit: return {Rprt::Ok, {std::to_string(int64_t{picture.clarifierOffset10Hz} * 10)}};
    case CommandId::GetSplitFreq: return {Rprt::Ok, {std::to_string(int64_t{transmit.freq10Hz} * 10)}};
    case CommandId::GetSplitMode:
      if (!transmit.mode) return {Rprt::NotAvailable};
      return {Rprt::Ok, ModeValues(transmit)};
    default: return {Rprt::NotImplemented};
  }
}

// The radio sets the side it receives on; reaching another would take a
// switch. Where the radio stands the image tells without a read.
Rprt ServerSession::OnReceiveSide(const VfoWordText& vfoWord) {
  if (!vfoWord) return Rprt::Ok;
  const VfoWord word = *ParseVfoWord(*vfoWord);
  if (word == VfoWord::Current) return Rprt::Ok;
  RigPicture picture;
  if (Rprt result = rig_.Standing(picture); result != Rprt::Ok) return result;
  return Resolve(word, picture) == ReceiveVfo(picture) ? Rprt::Ok : Rprt::NotAvailable;
}

Rprt ServerSession::SetFreq(const Args& args, const VfoWordText& vfoWord) {
  std::optional<double> hz = ParseDecimal(args[0]);
  // Checked before the rounding, which a huge number would overflow.
  if (!hz || *hz < 0 || *hz >= (static_cast<double>(kMaxFreq10Hz) + 0.5) * 10) return Rprt::InvalidParameter;
  const auto freq10Hz = static_cast<uint32_t>(To10Hz(*hz));
  return Settable([&] {
    const Rprt side = OnReceiveSide(vfoWord);
    return side == Rprt::Ok ? rig_.SetFrequency(freq10Hz) : side;
  });
}

Rprt ServerSession::SetMode(const Args& args, const VfoWordText& vfoWord) {
  std::optional<int64_t> passband = args.size() > 1 ? ParseInteger(args[1]) : int64_t{0};
  if (!passband) return Rprt::InvalidParameter;
  std::optional<ModeCode> mode = ModeFor(args[0], *passband);
  if (!mode) return Rprt::InvalidParameter;
  return Settable([&] {
    const Rprt side = OnReceiveSide(vfoWord);
    return side == Rprt::Ok ? rig_.SetMode(*mode) : side;
  });
}

// A VFO the radio stands on already is selected without a word to it.
Rprt ServerSession::SetVfo(const Args& args) {
  std::optional<VfoWord> word = ParseVfoWord(args[0]);
  if (!word) return Rprt::InvalidParameter;
  return Settable([&] {
    if (*word == VfoWord::Current) return Rprt::Ok;
    RigPicture picture;
    if (Rprt result = rig_.Read(picture); result != Rprt::Ok) return result;
    const std::optional<Placement> placement = PlacementFor(*word, picture);
    if (!placement || PlacedAt(*placement, picture)) return Rprt::Ok;
    return rig_.Select(placement->selection, placement->band);
  });
}

Rprt ServerSession::SetPtt(const Args& args, ClientId client, int64_t nowMs) {
  // 1 keys, and so do the microphone and data forms 2 and 3.
  std::optional<int64_t> ptt = ParseInteger(args[0]);
  if (!ptt || *ptt < 0 || *ptt > 3) return Rprt::InvalidParameter;
  if (*ptt == 0) {
    ForgetTimeOut(client);
    pttHolder_.reset();
    return rig_.SetPtt(false);
  }
  if (pttHolder_ && *pttHolder_ != client) return Rprt::Rejected;
  if (TimedOut(client)) return Rprt::Rejected;
  const Rprt result = Allowed([&] { return rig_.SetPtt(true); });
  // Keying again does not restart the time limit.
  if (result == Rprt::Ok && pttHolder_ != client) {
    pttHolder_ = client;
    pttSinceMs_ = nowMs;
  }
  return result;
}

// Split as the radio has it: receive on the VFO, transmit on the memory
// (RxV). A split to a VFO would need the radio to transmit on its other
// VFO or to move the receiver onto the memory: not available. Split off
// keeps the side that was receiving.
Rprt ServerSession::SetSplit(const Args& args) {
  std::optional<int64_t> split = ParseInteger(args[0]);
  if (!split || (*split != 0 && *split != 1)) return Rprt::InvalidParameter;
  std::optional<VfoWord> transmit;
  if (args.size() > 1) {
    transmit = ParseVfoWord(args[1]);
    if (!transmit) return Rprt::InvalidParameter;
  }
  if (*split == 1 && !transmit) return Rprt::InvalidParameter;
  return Settable([&] {
    if (*split == 1 && (*transmit == VfoWord::VfoA || *transmit == VfoWord::VfoB)) return Rprt::NotAvailable;
    RigPicture picture;
    if (Rprt result = rig_.Read(picture); result != Rprt::Ok) return result;
    if (*split == 0) {
      switch (picture.selection) {
        case Selection::RxM: return rig_.Select(Selection::Mem, std::nullopt);
        case Selection::RxV: return rig_.Select(Selection::Vfo, std::nullopt);
        default: return Rprt::Ok;
      }
    }
    if (Resolve(*transmit, picture) != VfoName::Mem) return Rprt::NotAvailable;
    switch (picture.selection) {
      case Selection::Vfo: return rig_.Select(Selection::RxV, std::nullopt);
      case Selection::RxV: return Rprt::Ok;
      default: return Rprt::NotAvailable;  // the receiver is on the memory
    }
  });
}

Rprt ServerSession::SetMem(const Args& args) {
  std::optional<int64_t> channel = ParseInteger(args[0]);
  if (!channel || *channel < kFirstChannel || *channel > kLastChannel) return Rprt::InvalidParameter;
  return Settable([&] { return rig_.SetMemoryChannel(static_cast<int>(*channel)); });
}

Rprt ServerSession::SetRit(const Args& args) {
  std::optional<int64_t> hz = ParseInteger(args[0]);
  if (!hz || *hz < -kMaxRitHz || *hz > kMaxRitHz) return Rprt::InvalidParameter;
  const auto offset10Hz = static_cast<int32_t>(To10Hz(static_cast<double>(*hz)));
  return Settable([&] { return rig_.SetClarifier(offset10Hz); });
}

// The radio is on while it answers; the program cannot switch it.
Rprt ServerSession::SetPowerstat(const Args& args) {
  std::optional<int64_t> state = ParseInteger(args[0]);
  if (!state || std::find(std::begin(kPowerStates), std::end(kPowerStates), *state) == std::end(kPowerStates))
    return Rprt::InvalidParameter;
  if (*state != kPowerOn) return Rprt::NotAvailable;
  return Settable([] { return Rprt::Ok; });
}

void ServerSession::ClientGone(ClientId client) {
  ForgetTimeOut(client);
  if (pttHolder_ == client) DropPtt();
}

void ServerSession::Tick(int64_t nowMs) {
  if (pttHolder_ && nowMs - pttSinceMs_ >= pttLimitMs_) {
    timedOut_.push_back(*pttHolder_);
    DropPtt();
  }
}

bool ServerSession::TimedOut(ClientId client) const {
  return std::find(timedOut_.begin(), timedOut_.end(), client) != timedOut_.end();
}

void ServerSession::ForgetTimeOut(ClientId client) {
  timedOut_.erase(std::remove(timedOut_.begin(), timedOut_.end(), client), timedOut_.end());
}

void ServerSession::DropPtt() {
  pttHolder_.reset();
  rig_.SetPtt(false);
}

}  // namespace keldra::rigctld
