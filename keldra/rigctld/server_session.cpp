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

std::string Report(Rprt result) {
  return "RPRT " + std::to_string(static_cast<int>(result)) + "\n";
}

std::string Lines(std::string_view first) {
  return std::string(first) + "\n";
}

std::string Lines(std::string_view first, std::string_view second) {
  return std::string(first) + "\n" + std::string(second) + "\n";
}

bool IsSplit(Selection selection) {
  return selection == Selection::RxM || selection == Selection::RxV;
}

// The side the radio receives on.
VfoName ReceiveVfo(const RigPicture& picture) {
  const bool onMemory = picture.selection == Selection::Mem || picture.selection == Selection::RxM;
  return onMemory ? VfoName::Mem : VfoOn(picture.vfoBand);
}

VfoName TransmitVfo(const RigPicture& picture) {
  switch (picture.selection) {
    case Selection::RxM: return VfoOn(picture.vfoBand);
    case Selection::RxV: return VfoName::Mem;
    default: return ReceiveVfo(picture);
  }
}

// Where a VFO name puts the radio: on it, or (split) transmitting on it.
struct Placement {
  Selection selection;
  std::optional<VfoBand> band;
};

Placement PlacementFor(VfoName vfo, bool transmitSplit) {
  if (vfo == VfoName::Mem) return {transmitSplit ? Selection::RxV : Selection::Mem, std::nullopt};
  return {transmitSplit ? Selection::RxM : Selection::Vfo,
          vfo == VfoName::VfoA ? VfoBand::Ham : VfoBand::Gen};
}

std::string GetAnswer(CommandId id, const RigPicture& picture) {
  switch (id) {
    case CommandId::GetFreq: return Lines(std::to_string(int64_t{picture.operatingFreq10Hz} * 10));
    case CommandId::GetMode: {
      const ModeRow& row = RowOf(picture.operatingMode);
      return Lines(row.name, std::to_string(row.passbandHz));
    }
    case CommandId::GetVfo: return Lines(NameOf(ReceiveVfo(picture)));
    case CommandId::GetPtt: return Lines(picture.transmitting ? "1" : "0");
    case CommandId::GetSplitVfo:
      return Lines(IsSplit(picture.selection) ? "1" : "0", NameOf(TransmitVfo(picture)));
    case CommandId::GetMem: return Lines(std::to_string(picture.memoryChannel));
    case CommandId::GetRit: return Lines(std::to_string(int64_t{picture.clarifierOffset10Hz} * 10));
    default: return Report(Rprt::NotImplemented);
  }
}

// Hertz to the nearest 10 Hz, halves away from zero.
int64_t To10Hz(double hz) {
  return std::llround(hz / 10.0);
}

}  // namespace

ServerSession::Reply ServerSession::HandleLine(ClientId client, std::string_view line, int64_t nowMs) {
  Tick(nowMs);
  const CommandLine parsed = ParseCommandLine(line);
  switch (parsed.kind) {
    case CommandLine::Kind::Blank: return {};
    case CommandLine::Kind::Unknown: return {Report(Rprt::NotImplemented)};
    case CommandLine::Kind::Command: break;
  }
  const CommandInfo& info = *parsed.command;
  const int count = static_cast<int>(parsed.args.size());
  if (count < info.minArgs || count > info.maxArgs) return {Report(Rprt::InvalidParameter)};
  if (info.id == CommandId::Quit) return {{}, true};
  return {Execute(info.id, parsed.args, client, nowMs)};
}

std::string ServerSession::Execute(CommandId id, const Args& args, ClientId client, int64_t nowMs) {
  switch (id) {
    case CommandId::ChkVfo: return Lines("0");
    case CommandId::DumpState: return DumpState();
    case CommandId::GetPowerstat: return Lines("1");
    case CommandId::GetLockMode: return Lines("0");
    case CommandId::SetFreq: return SetFreq(args);
    case CommandId::SetMode: return SetMode(args);
    case CommandId::SetVfo: return SetVfo(args);
    case CommandId::SetPtt: return SetPtt(args, client, nowMs);
    case CommandId::SetSplitVfo: return SetSplit(args);
    case CommandId::SetMem: return SetMem(args);
    case CommandId::SetRit: return SetRit(args);
    default: break;
  }
  RigPicture picture;
  if (Rprt result = rig_.Read(picture); result != Rprt::Ok) return Report(result);
  return GetAnswer(id, picture);
}

std::string ServerSession::SetFreq(const Args& args) {
  std::optional<double> hz = ParseDecimal(args[0]);
  if (!hz || *hz < 0 || To10Hz(*hz) > kMaxFreq10Hz) return Report(Rprt::InvalidParameter);
  const auto freq10Hz = static_cast<uint32_t>(To10Hz(*hz));
  return Report(Allowed([&] { return rig_.SetFrequency(freq10Hz); }));
}

std::string ServerSession::SetMode(const Args& args) {
  std::optional<int64_t> passband = args.size() > 1 ? ParseInteger(args[1]) : int64_t{0};
  if (!passband) return Report(Rprt::InvalidParameter);
  std::optional<ModeCode> mode = ModeFor(args[0], *passband);
  if (!mode) return Report(Rprt::InvalidParameter);
  return Report(Allowed([&] { return rig_.SetMode(*mode); }));
}

std::string ServerSession::SetVfo(const Args& args) {
  std::optional<VfoName> vfo = ParseVfoName(args[0]);
  if (!vfo) return Report(Rprt::InvalidParameter);
  const Placement placement = PlacementFor(*vfo, false);
  return Report(Allowed([&] { return rig_.Select(placement.selection, placement.band); }));
}

std::string ServerSession::SetPtt(const Args& args, ClientId client, int64_t nowMs) {
  // 1 keys, and so do the microphone and data forms 2 and 3.
  std::optional<int64_t> ptt = ParseInteger(args[0]);
  if (!ptt || *ptt < 0 || *ptt > 3) return Report(Rprt::InvalidParameter);
  if (*ptt == 0) {
    ForgetTimeOut(client);
    pttHolder_.reset();
    return Report(rig_.SetPtt(false));
  }
  if (pttHolder_ && *pttHolder_ != client) return Report(Rprt::Rejected);
  if (TimedOut(client)) return Report(Rprt::Rejected);
  const Rprt result = Allowed([&] { return rig_.SetPtt(true); });
  // Keying again does not restart the time limit.
  if (result == Rprt::Ok && pttHolder_ != client) {
    pttHolder_ = client;
    pttSinceMs_ = nowMs;
  }
  return Report(result);
}

std::string ServerSession::SetSplit(const Args& args) {
  std::optional<int64_t> split = ParseInteger(args[0]);
  if (!split || (*split != 0 && *split != 1)) return Report(Rprt::InvalidParameter);
  if (*split == 0) {
    // Back to the side that was receiving; the transmit VFO named does not
    // matter.
    return Report(Allowed([&] {
      RigPicture picture;
      if (Rprt result = rig_.Read(picture); result != Rprt::Ok) return result;
      switch (picture.selection) {
        case Selection::RxM: return rig_.Select(Selection::Mem, std::nullopt);
        case Selection::RxV: return rig_.Select(Selection::Vfo, std::nullopt);
        default: return Rprt::Ok;
      }
    }));
  }
  if (args.size() < 2) return Report(Rprt::InvalidParameter);
  std::optional<VfoName> transmit = ParseVfoName(args[1]);
  if (!transmit) return Report(Rprt::InvalidParameter);
  const Placement placement = PlacementFor(*transmit, true);
  return Report(Allowed([&] { return rig_.Select(placement.selection, placement.band); }));
}

std::string ServerSession::SetMem(const Args& args) {
  std::optional<int64_t> channel = ParseInteger(args[0]);
  if (!channel || *channel < kFirstChannel || *channel > kLastChannel) return Report(Rprt::InvalidParameter);
  return Report(Allowed([&] { return rig_.SetMemoryChannel(static_cast<int>(*channel)); }));
}

std::string ServerSession::SetRit(const Args& args) {
  std::optional<int64_t> hz = ParseInteger(args[0]);
  if (!hz || *hz < -kMaxRitHz || *hz > kMaxRitHz) return Report(Rprt::InvalidParameter);
  const auto offset10Hz = static_cast<int32_t>(To10Hz(static_cast<double>(*hz)));
  return Report(Allowed([&] { return rig_.SetClarifier(offset10Hz); }));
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
