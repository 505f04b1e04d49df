// A serial line on a pseudo-terminal the test made: the line a program
// opens as a host device, and the far end the test plays the radio on.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_line.h"

namespace testing_session {

struct PtyLine {
  int master = -1;  // the far end; the test closes it
  std::unique_ptr<platform::SerialLine> line;
  std::string error;  // why there is no line
};

PtyLine OpenPtyLine();

}  // namespace testing_session
