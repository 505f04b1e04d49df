// A serial line on a Linux tty (a motherboard port, a USB adapter or a
// pseudo-terminal): raw termios, speed and format from the UART's divisor
// and LCR, DTR/RTS through TIOCMBIS/TIOCMBIC, CTS/DSR/RI/DCD from TIOCMGET.
// HUPCL is set so the lines drop however the process ends. On a pty the
// modem-line calls fail quietly and the inputs read low. Transmitted bytes
// wait for Flush; the descriptor is read when the UART asks for a byte the
// machine's poll found (or when Receive is called directly).
#pragma once

#include <memory>
#include <string>

#include "platform/serial_line.h"

struct termios;

namespace platform {

// Puts speed (the nearest standard one), data bits, stop bits and parity
// into modes; the other flags stay.
void SetTermiosFormat(termios& modes, const LineSettings& settings);

// Null with a reason (for the user) when the device cannot be opened.
std::unique_ptr<SerialLine> OpenHostSerialLine(const std::string& path, std::string& error);

}  // namespace platform
