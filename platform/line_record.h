// A serial line that writes down every change of its modem outputs, for
// end-to-end tests: neither a pty nor the in-process simulator has modem
// lines that a test could read from outside. Each change is one text line,
// "COM1 RTS=1 DTR=0"; a signal handler that drops the lines appends
// "COM1 RTS=0 DTR=0 signal" itself (see emergency.h), so the record shows
// every way the lines went down.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_line.h"

namespace platform {

// The line, recording into the file at path (appended to); the line itself
// when the file cannot be opened.
std::unique_ptr<SerialLine> RecordModemOutputs(std::unique_ptr<SerialLine> line, int com,
                                               const std::string& path);

}  // namespace platform
