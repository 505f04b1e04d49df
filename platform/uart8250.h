// The 8250 UART as a PC serial card sees it.
//
//   base+0  RBR (read) / THR (write); divisor latch low when LCR bit 7
//   base+1  IER: 1 received data, 2 THR empty, 4 line status, 8 modem status;
//           divisor latch high when LCR bit 7
//   base+2  IIR (read): bit 0 clear = interrupt pending; 6 line status,
//           4 received data, 2 THR empty, 0 modem status (that priority)
//   base+3  LCR: bits 0-1 data bits - 5, bit 2 stop bits, bits 3-5 parity,
//           bit 6 break, bit 7 divisor latch access
//   base+4  MCR: 1 DTR, 2 RTS, 4 OUT1, 8 OUT2 (gates the IRQ line), 16 loop
//   base+5  LSR: 1 data ready, 2 overrun, 4 parity, 8 framing, 16 break,
//           32 THR empty, 64 transmitter empty
//   base+6  MSR: 1 dCTS, 2 dDSR, 4 trailing RI, 8 dDCD, 16 CTS, 32 DSR,
//           64 RI, 128 DCD
//   base+7  scratch
//
// One holding register each way and one shift register for transmit; no
// FIFO. Each byte spends its wire time (from divisor and LCR) in the shift
// register. In loopback the transmitter feeds the receiver (an unread byte
// is overwritten and flags overrun), MSR reads the MCR outputs, and the line
// and the IRQ driver see OUT1, OUT2, DTR and RTS inactive. The line is asked
// for a received byte only while RBR is empty, so the host side never
// overruns. Not emulated: break, parity and framing errors.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/iobus.h"
#include "platform/serial_line.h"

namespace platform {

// The registers as offsets from the card's base, and their bits, for the
// programs that drive a card.
namespace uart {
inline constexpr uint16_t kData = 0;  // RBR / THR; divisor low with kLcrDlab
inline constexpr uint16_t kIer = 1;   // divisor high with kLcrDlab
inline constexpr uint16_t kIir = 2;
inline constexpr uint16_t kLcr = 3;
inline constexpr uint16_t kMcr = 4;
inline constexpr uint16_t kLsr = 5;
inline constexpr uint16_t kMsr = 6;
inline constexpr uint16_t kScratch = 7;
inline constexpr uint16_t kRegisterCount = 8;
// The card's crystal divided by 16: divisor 1 is 115 200 baud.
inline constexpr int kBaudClock = 115200;

inline constexpr uint8_t kIerReceived = 0x01, kIerThrEmpty = 0x02, kIerLineStatus = 0x04,
                         kIerModemStatus = 0x08;
inline constexpr uint8_t kIirNoInterrupt = 0x01;
inline constexpr uint8_t kIirSource = 0x06;  // 6 line status, 4 received data, 2 THR empty, 0 modem status
inline constexpr uint8_t kLcrDlab = 0x80;
inline constexpr uint8_t kMcrDtr = 0x01, kMcrRts = 0x02, kMcrOut1 = 0x04, kMcrOut2 = 0x08, kMcrLoop = 0x10;
inline constexpr uint8_t kLsrDataReady = 0x01, kLsrOverrun = 0x02;
inline constexpr uint8_t kLsrLineErrors = 0x1E;  // overrun, parity, framing, break
inline constexpr uint8_t kLsrThrEmpty = 0x20, kLsrTransmitterEmpty = 0x40;
inline constexpr uint8_t kMsrDeltas = 0x0F, kMsrCts = 0x10, kMsrDsr = 0x20, kMsrRi = 0x40, kMsrDcd = 0x80;
}  // namespace uart

class Uart8250 final : public IoDevice {
 public:
  Uart8250(uint16_t base, const Clock& clock, SerialLine* line);

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // Moves bytes between the registers and the line as time has passed.
  void Service();
  // When Service has work to do next (end of a byte's wire time, a byte or a
  // modem-line change due on the line).
  int64_t NextDueUs() const;
  // When the byte in the shift register has left it, kNever when none is.
  int64_t TransmitDueUs() const;
  // The card's interrupt output: an interrupt pending and OUT2 set (and not
  // in loopback).
  bool IrqLevel() const;
  // A received byte waits in RBR (the line is not asked for more until read).
  bool DataReady() const { return (lsr_ & uart::kLsrDataReady) != 0; }
  // Bytes taken from the line into RBR, and handed to it, so far.
  uint64_t BytesReceived() const { return bytesReceived_; }
  uint64_t BytesTransmitted() const { return bytesTransmitted_; }
  // Reads of MSR so far: a program reading it watches CTS.
  uint64_t ModemStatusReads() const { return modemStatusReads_; }

  uint16_t base() const { return base_; }
  SerialLine* line() const { return line_; }
  // Speed and format as the divisor latch and LCR now program them.
  LineSettings Settings() const;
  // The MCR outputs as programmed (the line sees them inactive in loopback).
  ModemOutputs Outputs() const;

 private:
  bool Loopback() const { return (mcr_ & uart::kMcrLoop) != 0; }
  uint8_t LineStatus() const;
  uint8_t Identification() const;
  // Moves the holding register into the idle shift register, starting no
  // earlier than startUs.
  void StartTransmit(double startUs);
  // Finishes every byte whose wire time has passed by now.
  void AdvanceTransmitter(int64_t nowUs);
  void Deliver(uint8_t byte, int64_t nowUs);
  void ApplySettings();
  void ApplyOutputs();
  void SampleModemInputs();

  uint16_t base_;
  const Clock& clock_;
  SerialLine* line_;

  // lsr_ keeps data ready and the error bits; THRE and TEMT follow the
  // transmitter state.
  uint8_t rbr_ = 0, thr_ = 0, ier_ = 0, lcr_ = 0, mcr_ = 0, lsr_ = 0, msr_ = 0, scratch_ = 0;
  uint16_t divisor_ = 12;
  bool thrFull_ = false;
  double thrLoadedUs_ = 0;  // when the program wrote the byte now in THR
  bool shifting_ = false;
  uint8_t shiftByte_ = 0;
  double shiftDoneUs_ = 0;        // fractional: bytes chain at the exact wire rate
  bool thrEmptyPending_ = false;  // THR-empty interrupt raised, not yet acknowledged
  bool settingsApplied_ = false;
  LineSettings appliedSettings_;
  bool outputsApplied_ = false;
  ModemOutputs appliedOutputs_;
  uint64_t bytesReceived_ = 0;
  uint64_t bytesTransmitted_ = 0;
  uint64_t modemStatusReads_ = 0;
};

}  // namespace platform
