/*
 * Creates a pseudo-terminal pair and reopens its slave end by name as the serial line.
 */
#include "tests/testing/pty_line.h"

#include <pty.h>
#include <unistd.h>

#include "platform/host_serial_line.h"

namespace testing_session {

PtyLine OpenPtyLine() {
  PtyLine pty;
  int slave = -1;
  char name[128];
  if (openpty(&pty.master, &slave, name, nullptr, nullptr) != 0) {
    pty.error = "no pseudo-terminal";
    return pty;
  }
  // Even when this open fails, master stays open and is the caller's to close.
  pty.line = platform::OpenHostSerialLine(name, pty.error);
  // The line holds the device open itself.
  close(slave);
  return pty;
}

}  // namespace testing_session
