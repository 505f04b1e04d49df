// One keldra program: the program-wide records and one object per
// subsystem, all reached through here. No globals: a test can build several
// independent instances on their own machines.
#pragma once

#include <string>

#include "keldra/config/config.h"
#include "keldra/frame/frame.h"
#include "keldra/frame/messages.h"
#include "keldra/link/async.h"
#include "keldra/link/exchange.h"
#include "keldra/link/link.h"
#include "keldra/radio/radio_status.h"
#include "keldra/radio/setup.h"
#include "keldra/screen/clock.h"
#include "keldra/screen/screen.h"
#include "platform/machine.h"

namespace keldra {


class Keldra {
 public:
  explicit Keldra(platform::Machine& machine);

  platform::Machine& machine;
  RadioStatus radio;
  Screen screen;
  ClockDisplay clock;
  Messages messages;
  Frame frame;
  Async async;
  Exchange exchange;
  Link link;
  Setups setups;
  Config config;

  // The current file name of the file operations (up to 12 characters).
  std::string currentFileName;
  // An active display (filter, memory or status page) covers rows 1-13.
  bool activeDisplayShown = false;
  // The operating frequency before the key of this pass, for steps that
  // leave the tab limits.
  Bcd4Freq returnFreq{};
};

}  // namespace keldra
