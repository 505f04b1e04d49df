/*
 * Hands frames to the device as raw bytes and drains the line before closing it.
 */
#include "rigmenu/rig_port.h"

namespace rigmenu {

bool RigPort::Write(const Frame& frame) {
  if (!device_.IsOpen()) return false;
  device_.Write(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()));
  return true;
}

void RigPort::Close() {
  device_.Drain();
  device_.Close();
}

}  // namespace rigmenu
