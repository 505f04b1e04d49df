// The line side of a UART: what is on the other end of the serial cable.
// The UART hands over each byte when it has left its shift register and
// takes received bytes as they arrive (it asks for one when NextEventUs
// says it is due); the backend carries the modem lines.
// Backends: a host tty (host_serial_line.h) and the in-process FT-980
// simulator (ft980sim/sim_line.h).
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

struct LineSettings {
  int baud = 2400;
  int dataBits = 8;
  char parity = 'N';  // N O E M S
  int stopBits = 1;
  // Wire time of one character: start bit, data, parity, stop bits.
  double ByteUs() const { return ByteMs() * 1000.0; }
  double ByteMs() const {
    int bits = 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits;
    return baud > 0 ? 1000.0 * bits / baud : 0.0;
  }
};

struct ModemInputs {
  bool cts = false;
  bool dsr = false;
  bool ri = false;
  bool dcd = false;
};

struct ModemOutputs {
  bool dtr = false;
  bool rts = false;
  bool out1 = false;
  bool out2 = false;
};

class SerialLine {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  virtual ~SerialLine() = default;
  // Times are microseconds of the machine's clock, fine enough that a byte at
  // 115 200 baud (87 us) is placed exactly.
  // A byte finished its trip through the UART's transmitter at nowUs. A
  // line on a host device may keep it until Flush.
  virtual void Transmit(uint8_t byte, int64_t nowUs) = 0;
  // Hands whatever Transmit kept to the device; the machine calls it before
  // it sleeps, so the bytes of a frame go out in one write.
  virtual void Flush() {}
  // The next received byte, if one has arrived by nowUs.
  virtual bool Receive(uint8_t& byte, int64_t nowUs) = 0;
  virtual void SetSettings(const LineSettings& settings) = 0;
  virtual void SetOutputs(const ModemOutputs& outputs, int64_t nowUs) = 0;
  virtual ModemInputs Inputs(int64_t nowUs) = 0;
  // When the next byte or line change is due (virtual time wakes for it).
  virtual int64_t NextEventUs() const { return kNever; }
  // A descriptor that becomes readable when bytes arrive, or -1.
  virtual int PollFd() const { return -1; }
  // The machine's poll found PollFd readable: a byte is due now.
  virtual void Readable() {}
};

}  // namespace platform
