#include "keldra/link/exchange.h"

#include <algorithm>
#include <string>

#include "keldra/keldra.h"

namespace keldra {

namespace {

constexpr int kEchoLength = kFrameLength;
constexpr int kSettleMsPerTick = 10;
constexpr int kSettleMaxMs = 100;

}  // namespace

Exchange::Exchange(Keldra& keldra) : k_(keldra) {}

void Exchange::ResetExchange() {
  commandBuffer = {};
  lastCommand = {};
  echoBuffer = {};
  portTimeTicks_ = kDefaultPortTimeTicks;
  timedOut = false;
  commandSent = false;
  lastModeParam = 0;
  modeCurrent_ = false;
}

void Exchange::SendAndRead(const CatCommand& cmd) {
  std::copy(cmd.bytes.begin(), cmd.bytes.end(), commandBuffer.begin());
  commandBuffer[5] = cmd.replyLength;
  ExchangeCommand();
}

bool Exchange::SetPortTime(int ticks) {
  if (ticks < 0 || ticks > kMaxPortTimeTicks) return false;
  portTimeTicks_ = ticks;
  return true;
}

void Exchange::SettleDelay() {
  k_.machine.Delay(std::min(portTimeTicks_ * kSettleMsPerTick, kSettleMaxMs));
}

bool Exchange::WaitByte(int expected) {
  const int port = k_.link.commPort;
  timedOut = false;
  // Elapsed ticks, not the time of day: the wait is as long at midnight.
  const uint32_t start = k_.machine.Ticks();
  while (k_.async.RxEmpty(port)) {
    if (static_cast<int64_t>(k_.machine.Ticks() - start) >= portTimeTicks_) {
      timedOut = true;
      k_.async.FlushPort(port, 'B');
      return false;
    }
    k_.machine.WaitForBytes(port, expected, start + static_cast<uint32_t>(portTimeTicks_));
  }
  return true;
}

void Exchange::SendFrame(bool readEcho) {
  const int port = k_.link.commPort;
  k_.async.FlushPort(port, 'I');
  // The instruction goes out last.
  std::string wire(kEchoLength, '\0');
  for (int i = 0; i < kEchoLength; ++i) wire[i] = static_cast<char>(commandBuffer[kEchoLength - 1 - i]);
  k_.async.SendText(port, wire);
  if (!readEcho) return;
  // The radio echoes in wire order, so the k-th byte is echo position 6 - k;
  // a missing byte costs one wait and leaves its position as it was.
  for (int k = 1; k <= kEchoLength; ++k) {
    if (WaitByte(kEchoLength + 1 - k)) echoBuffer[kEchoLength - k] = k_.async.ReadByte(port);
  }
}

bool Exchange::ReadReply(int length) {
  const int port = k_.link.commPort;
  RadioStatus& r = k_.radio;
  if (length == 1) {
    if (!WaitByte()) return false;
    const uint8_t byte = k_.async.ReadByte(port);
    if (int position = SingleByteReplyPosition(lastCommand[0])) r.Set(position, byte);
  } else {
    // The last byte on the wire is position 1.
    for (int position = std::min(length, kStatusLength); position >= 1; --position) {
      if (!WaitByte(position)) return false;
      r.Set(position, k_.async.ReadByte(port));
    }
  }
  k_.async.FlushPort(port, 'B');
  return true;
}

void Exchange::ExchangeCommand() {
  RadioStatus& r = k_.radio;
  commandSent = true;

  // A mode command equal to the last one sent is not repeated, unless the
  // radio reports another mode (it was changed at the front panel) or its
  // mode is not known to be current: the last reply did not refresh it.
  std::array<uint8_t, 5> command;
  std::copy_n(commandBuffer.begin(), 5, command.begin());
  if (IsModeCommand(command)) {
    const uint8_t param = command[1];
    if (modeCurrent_ && param == lastModeParam &&
        static_cast<uint8_t>(r.operatingMode()) == param - kModeParamBase) {
      return;
    }
    lastModeParam = param;
    r.modeChanged = true;
  }

  r.imageLength = kStatusLength;
  const int replyLength = commandBuffer[5];
  lastCommand = command;

  for (int attempt = 0; attempt < kCatAttempts; ++attempt) {
    std::copy(lastCommand.begin(), lastCommand.end(), commandBuffer.begin());
    commandBuffer[5] = static_cast<uint8_t>(replyLength);
    // A lost echo byte must not pass for a correct one left from before.
    for (int i = 0; i < kEchoLength; ++i) echoBuffer[i] = static_cast<uint8_t>(~lastCommand[i]);
    k_.async.FlushPort(k_.link.commPort, 'B');
    SendFrame(true);
    if (echoBuffer != lastCommand) continue;

    std::copy(CmdConfirm.bytes.begin(), CmdConfirm.bytes.end(), commandBuffer.begin());
    commandBuffer[5] = CmdConfirm.replyLength;
    SendFrame(false);
    const bool complete = ReadReply(replyLength);

    // A radio that is not under external control does not answer: that is
    // how the capture probes it, so it is not an error.
    if (!complete && !r.inControl) return;
    if (complete) {
      modeCurrent_ = replyLength > status::kOperatingMode.position;
      if (!r.inControl) {
        if (r.extControl() == 1) {
          r.inControl = true;
        } else {
          k_.messages.ShowMessage(MessageCode::NotInControl);
          k_.screen.SetLastKey(kKeyHandled);
        }
      }
      // Keys typed while the radio was busy are dropped.
      if (!r.scanActive && !r.continuousTxMonitor) k_.screen.FlushKeyboard();
      r.DeriveStatusFlags(lastCommand);
      return;
    }
  }
  // Fatal unless the message line is quiet; then the caller goes on.
  k_.messages.ShowMessage(MessageCode::CommunicationFailed);
}

void Exchange::DumpStatus() {
  Screen& s = k_.screen;
  SavedWindowState saved(s);
  s.RowsWindow(20);
  s.GotoXY(1, 16);
  for (int position = 1; position <= kStatusLength; ++position) {
    if (position > 1) s.Write(" ");
    s.Write(std::to_string(k_.radio.At(position)));
  }
  s.WriteLine();
}

}  // namespace keldra
