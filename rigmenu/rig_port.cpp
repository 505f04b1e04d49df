#include "rigmenu/rig_port.h"

#include <algorithm>

namespace rigmenu {

bool RigPort::Write(const Frame& frame) {
  if (!device_.IsOpen()) return false;
  device_.Write(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()));
  // What the radio sends back: the echo of a frame, the reply of the frame
  // before a confirmation. Nothing here reads it, so nothing need wake for
  // each of its bytes.
  Frame held{};
  std::reverse_copy(frame.begin(), frame.end(), held.begin());
  if (held == ft980::CmdConfirm.bytes) {
    device_.Expect(static_cast<size_t>(lastReplyLength_));
    lastReplyLength_ = 0;
  } else {
    device_.Expect(frame.size());
    lastReplyLength_ = ft980::ReplyLength(held);
  }
  return true;
}

void RigPort::Close() {
  device_.Drain();
  device_.Close();
}

}  // namespace rigmenu
