/*
 * Sends one order, checks its echo and gathers the reply to the confirmation, with fixed waits in
 * place of framing.
 */
#include "freqlist/frame_link.h"

#include <string_view>

namespace freqlist {

void FrameLink::Write(const ft980::WireFrame& frame) {
  port_.Write(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()));
}

FrameLink::Outcome FrameLink::Exchange(const ft980::CatCommand& command, std::vector<uint8_t>& reply) {
  reply.clear();
  const ft980::WireFrame frame = ft980::WireOrder(command);
  const int64_t startMs = machine_.NowMs();
  for (;;) {
    Write(frame);
    port_.Expect(frame.size());
    machine_.Delay(kWaitMs);
    if (port_.Waiting() >= frame.size()) break;
    // The clock is checked after each wait, so at exactly 400 ms a pass the 25th silent one gives
    // up.
    if (machine_.NowMs() - startMs >= kGiveUpMs) return Outcome::NoAnswer;
  }
  // A mismatch does not stop the reading, so the frame's full length leaves the buffer either way.
  bool echoed = true;
  for (uint8_t sent : frame) {
    uint8_t byte = 0;
    port_.Read(byte);
    echoed = echoed && byte == sent;
  }
  if (!echoed) return Outcome::WrongEcho;

  Write(ft980::WireOrder(ft980::CmdConfirm));
  port_.Expect(command.replyLength);
  machine_.Delay(kWaitMs);
  port_.Waiting();
  for (uint8_t byte = 0; port_.Read(byte);) reply.push_back(byte);
  return Outcome::Replied;
}

}  // namespace freqlist
