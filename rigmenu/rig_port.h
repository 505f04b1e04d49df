// The menu controller's line to the radio: COM1 as the platform's
// communications device, 4800 baud, no parity, 8 data bits, 2 stop bits,
// no wait for DSR. Frames are written and never answered from here: the
// radio's echoes and replies fill the device's buffer and are dropped when
// it is full. The device raises DTR and never RTS, which would key the
// transmitter; nothing the menu does transmits.
#pragma once

#include <string>
#include <string_view>

#include "platform/comm_device.h"
#include "platform/machine.h"
#include "rigmenu/frames.h"

namespace rigmenu {

class RigPort {
 public:
  static constexpr std::string_view kSettings = "COM1:4800,N,8,2,DS0";

  explicit RigPort(platform::Machine& machine) : device_(machine) {}

  // Opens COM1 afresh (closing it first when open); false with the
  // platform's error text.
  bool Open(std::string& error) { return device_.Open(kSettings, error); }
  bool IsOpen() const { return device_.IsOpen(); }
  // False when the port is not open: nothing is written.
  bool Write(const Frame& frame);
  // Every written byte on the line, then the port closed.
  void Close();

 private:
  platform::CommDevice device_;
  int lastReplyLength_ = 0;  // of the last frame written, once confirmed
};

}  // namespace rigmenu
