#include "keldra/link/exchange.h"

#include <algorithm>
#include <vector>

#include "keldra/link/activity.h"
#include "keldra/link/async.h"
#include "keldra/link/cat_trace.h"
#include "keldra/link/link.h"
#include "keldra/link/notices.h"
#include "keldra/link/radio_status.h"
#include "keldra/link/redraw.h"
#include "platform/machine.h"

namespace keldra {

namespace {

constexpr int kEchoLength = kFrameLength;
constexpr int kSettleMsPerTick = 10;
constexpr int kSettleMaxMs = 100;

}  // namespace

Exchange::Exchange(platform::Machine& machine, RedrawSet& redraw, Activity& activity, RadioStatus& radio,
                   Notices& notices, Async& async, Link& link, CatTrace& catTrace)
    : machine_(machine),
      redraw_(redraw),
      activity_(activity),
      radio_(radio),
      notices_(notices),
      async_(async),
      link_(link),
      catTrace_(catTrace) {}

void Exchange::ResetExchange() {
  commandBuffer = {};
  lastCommand = {};
  echoBuffer = {};
  portTimeTicks_ = kDefaultPortTimeTicks;
  inControl = false;
  modeChanged = true;
  timedOut = false;
  lastModeParam = 0;
  modeCurrent_ = false;
  wholeStatusReadMs_.reset();
  refreshedMs_ = {};
}

void Exchange::MarkRefreshed(int first, int last, std::optional<int64_t> ms) {
  for (int position = std::max(first, 1); position <= std::min(last, kStatusLength); ++position) {
    refreshedMs_[position - 1] = ms;
  }
}

bool Exchange::RefreshedWithinMs(int first, int last, int64_t ms) const {
  if (first < 1 || last > kStatusLength || first > last) return false;
  // The machine's clock as it stands: counting its ticks would make the
  // waits for the operator wake at every tick.
  const int64_t nowMs = machine_.clock().NowMs();
  for (int position = first; position <= last; ++position) {
    const std::optional<int64_t>& at = refreshedMs_[position - 1];
    if (!at || nowMs - *at >= ms) return false;
  }
  return true;
}

bool Exchange::SendAndRead(const CatCommand& cmd) {
  std::copy(cmd.bytes.begin(), cmd.bytes.end(), commandBuffer.begin());
  commandBuffer[5] = cmd.replyLength;
  return ExchangeCommand();
}

bool Exchange::SetPortTime(int ticks) {
  if (ticks < 0 || ticks > kMaxPortTimeTicks) return false;
  portTimeTicks_ = ticks;
  return true;
}

void Exchange::SettleDelay() {
  machine_.Delay(std::min(portTimeTicks_ * kSettleMsPerTick, kSettleMaxMs));
}

bool Exchange::WaitByte(int expected) {
  const int port = link_.commPort;
  timedOut = false;
  // Elapsed ticks, not the time of day: the wait is as long at midnight.
  const uint32_t start = machine_.Ticks();
  while (async_.RxEmpty(port)) {
    if (static_cast<int64_t>(machine_.Ticks() - start) >= portTimeTicks_) {
      timedOut = true;
      async_.FlushPort(port, 'B');
      return false;
    }
    machine_.WaitForBytes(port, expected, start + static_cast<uint32_t>(portTimeTicks_));
  }
  return true;
}

void Exchange::Flush(char which) {
  const int port = link_.commPort;
  if (catTrace_.on()) {
    std::vector<uint8_t> dropped;
    while (!async_.RxEmpty(port)) dropped.push_back(async_.ReadByte(port));
    catTrace_.Discarded(dropped);
  }
  async_.FlushPort(port, which);
}

void Exchange::SendFrame(bool readEcho, int attempt) {
  const int port = link_.commPort;
  Flush('I');
  // The instruction goes out last.
  std::string wire(kEchoLength, '\0');
  for (int i = 0; i < kEchoLength; ++i) wire[i] = static_cast<char>(commandBuffer[kEchoLength - 1 - i]);
  async_.SendText(port, wire);
  std::array<uint8_t, kFrameLength> held;
  std::copy_n(commandBuffer.begin(), kFrameLength, held.begin());
  catTrace_.FrameSent(port, held, attempt);
  if (!readEcho) return;
  // The radio echoes in wire order, so the k-th byte is echo position 6 - k;
  // a missing byte costs one wait and leaves its position as it was.
  for (int k = 1; k <= kEchoLength; ++k) {
    if (!WaitByte(kEchoLength + 1 - k)) continue;
    echoBuffer[kEchoLength - k] = async_.ReadByte(port);
    catTrace_.Received(echoBuffer[kEchoLength - k]);
  }
}

bool Exchange::ReadReply(int length) {
  const int port = link_.commPort;
  RadioStatus& r = radio_;
  if (length == 1) {
    if (!WaitByte()) return false;
    const uint8_t byte = async_.ReadByte(port);
    catTrace_.Received(byte);
    if (int position = ft980::SingleByteReplyPosition(lastCommand[0])) r.Set(position, byte);
  } else {
    // The last byte on the wire is position 1.
    for (int position = std::min(length, kStatusLength); position >= 1; --position) {
      if (!WaitByte(position)) return false;
      r.Set(position, async_.ReadByte(port));
      catTrace_.Received(r.At(position));
    }
  }
  Flush('B');
  return true;
}

bool Exchange::ExchangeCommand() {
  RadioStatus& r = radio_;

  // A mode command equal to the last one sent is not repeated, unless the
  // radio reports another mode (it was changed at the front panel) or its
  // mode is not known to be current: the last reply did not refresh it.
  std::array<uint8_t, 5> command;
  std::copy_n(commandBuffer.begin(), 5, command.begin());
  if (ft980::IsModeCommand(command)) {
    const uint8_t param = command[1];
    if (modeCurrent_ && param == lastModeParam &&
        static_cast<uint8_t>(r.operatingMode()) == param - ft980::function::kModeBase) {
      return false;
    }
    lastModeParam = param;
    modeChanged = true;
  }

  ++commandsSent_;
  wholeStatusReadMs_.reset();
  r.imageLength = kStatusLength;
  const int replyLength = commandBuffer[5];
  lastCommand = command;
  // The positions the reply writes are not known until it is complete.
  const int singlePosition = replyLength == 1 ? ft980::SingleByteReplyPosition(command[0]) : 0;
  const int firstRefreshed = replyLength == 1 ? singlePosition : 1;
  const int lastRefreshed = replyLength == 1 ? singlePosition : std::min(replyLength, kStatusLength);
  if (firstRefreshed > 0) MarkRefreshed(firstRefreshed, lastRefreshed, std::nullopt);

  for (int attempt = 0; attempt < ft980::kCatAttempts; ++attempt) {
    std::copy(lastCommand.begin(), lastCommand.end(), commandBuffer.begin());
    commandBuffer[5] = static_cast<uint8_t>(replyLength);
    // A lost echo byte must not pass for a correct one left from before.
    for (int i = 0; i < kEchoLength; ++i) echoBuffer[i] = static_cast<uint8_t>(~lastCommand[i]);
    Flush('B');
    SendFrame(true, attempt + 1);
    const bool echoed = echoBuffer == lastCommand;
    catTrace_.EchoEnded(echoed);
    if (!echoed) continue;

    std::copy(CmdConfirm.bytes.begin(), CmdConfirm.bytes.end(), commandBuffer.begin());
    commandBuffer[5] = CmdConfirm.replyLength;
    SendFrame(false, 0);
    const bool complete = ReadReply(replyLength);
    catTrace_.ReplyEnded(lastCommand, replyLength);

    // A radio that is not under external control does not answer: that is
    // how the capture probes it, so it is not an error.
    if (!complete && !inControl) {
      catTrace_.Remark("no reply: the radio is not under external control");
      return true;
    }
    if (complete) {
      modeCurrent_ = replyLength > status::kOperatingMode.position;
      // The machine's clock as it stands: counting its ticks would make the
      // waits for the operator wake at every tick.
      if (replyLength >= kStatusLength) wholeStatusReadMs_ = machine_.clock().NowMs();
      if (firstRefreshed > 0) MarkRefreshed(firstRefreshed, lastRefreshed, machine_.clock().NowMs());
      if (!inControl) {
        if (r.extControl() == 1) {
          inControl = true;
        } else {
          notices_.ShowMessage(MessageCode::NotInControl);
          notices_.MarkKeyHandled();
        }
      }
      // Keys typed while the radio was busy are dropped.
      if (!activity_.scanActive && !activity_.continuousTxMonitor && !activity_.clientCommand &&
          !keepTypeAhead) {
        machine_.FlushKeyboard();
      } else {
        // What comes of the reply (a client's answer, the scan's next
        // look) is seen outside at the reply's wire time: a clock that ran
        // ahead with the built-in radio waits for the host's.
        machine_.CatchUp();
      }
      r.DeriveStatusFlags();
      // A new mode shows in the filter model at the next pass.
      if (ft980::IsModeCommand(lastCommand)) redraw_.Request(Redraw::FilterModel);
      return true;
    }
  }
  // Fatal unless the message line is quiet; then the caller goes on.
  catTrace_.Failed(lastCommand);
  notices_.ShowMessage(MessageCode::CommunicationFailed);
  return true;
}

}  // namespace keldra
