// The exchange of one frame with the FT-980, as freqlist does it: no
// per-byte timing and no retry, only fixed waits of 0.4 s.
//
//   write the frame, wait 0.4 s   again and again until five bytes wait
//                                 (the radio echoes every frame), giving up
//                                 after 10 s without them
//   read the five oldest bytes    they must equal the frame
//   write the confirmation        00 00 00 00 0B
//   wait 0.4 s                    every byte waiting then is the reply
//
// The receive buffer is not emptied before a frame goes out.
#pragma once

#include <cstdint>
#include <vector>

#include "ft980/cat.h"
#include "platform/comm_device.h"
#include "platform/machine.h"

namespace freqlist {

class FrameLink {
 public:
  static constexpr int kWaitMs = 400;
  static constexpr int kGiveUpMs = 10000;

  enum class Outcome { Replied, WrongEcho, NoAnswer };

  FrameLink(platform::Machine& machine, platform::CommDevice& port) : machine_(machine), port_(port) {}

  // The reply (possibly empty) when the radio echoed the frame correctly.
  Outcome Exchange(const ft980::CatCommand& command, std::vector<uint8_t>& reply);

 private:
  void Write(const ft980::WireFrame& frame);

  platform::Machine& machine_;
  platform::CommDevice& port_;
};

}  // namespace freqlist
