#include "platform/uart8250.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
using namespace uart;

bool SameSettings(const LineSettings& a, const LineSettings& b) {
  return a.baud == b.baud && a.dataBits == b.dataBits && a.parity == b.parity && a.stopBits == b.stopBits;
}

bool SameOutputs(const ModemOutputs& a, const ModemOutputs& b) {
  return a.dtr == b.dtr && a.rts == b.rts && a.out1 == b.out1 && a.out2 == b.out2;
}
}  // namespace

Uart8250::Uart8250(uint16_t base, const Clock& clock, SerialLine* line)
    : base_(base), clock_(clock), line_(line) {
  // Whatever the lines say at power-on is the starting point, not a change.
  SampleModemInputs();
  msr_ &= static_cast<uint8_t>(~kMsrDeltas);
}

uint8_t Uart8250::In(uint16_t port) {
  // The clock is read only while a byte is on its way out.
  if (shifting_) AdvanceTransmitter(clock_.NowUs());
  switch ((port - base_) & (kRegisterCount - 1)) {
    case kData:
      if (lcr_ & kLcrDlab) return static_cast<uint8_t>(divisor_ & 0xFF);
      lsr_ &= static_cast<uint8_t>(~kLsrDataReady);
      return rbr_;
    case kIer:
      if (lcr_ & kLcrDlab) return static_cast<uint8_t>(divisor_ >> 8);
      return ier_;
    case kIir: {
      uint8_t id = Identification();
      // Reading IIR acknowledges a THR-empty interrupt only when it is the
      // one reported; a higher-priority source hides it and it stays.
      if (id == 2) thrEmptyPending_ = false;
      return id;
    }
    case kLcr: return lcr_;
    case kMcr: return mcr_;
    case kLsr: {
      uint8_t value = LineStatus();
      lsr_ &= static_cast<uint8_t>(~kLsrLineErrors);
      return value;
    }
    case kMsr: {
      ++modemStatusReads_;
      SampleModemInputs();
      uint8_t value = msr_;
      msr_ &= static_cast<uint8_t>(~kMsrDeltas);
      return value;
    }
    default: return scratch_;
  }
}

void Uart8250::Out(uint16_t port, uint8_t value) {
  if (shifting_) AdvanceTransmitter(clock_.NowUs());
  switch ((port - base_) & (kRegisterCount - 1)) {
    case kData: {
      if (lcr_ & kLcrDlab) {
        divisor_ = static_cast<uint16_t>((divisor_ & 0xFF00) | value);
        return;
      }
      const int64_t nowUs = clock_.NowUs();
      thr_ = value;
      thrFull_ = true;
      thrLoadedUs_ = static_cast<double>(nowUs);
      thrEmptyPending_ = false;
      if (!shifting_) StartTransmit(static_cast<double>(nowUs));
      return;
    }
    case kIer: {
      if (lcr_ & kLcrDlab) {
        divisor_ = static_cast<uint16_t>((divisor_ & 0x00FF) | (value << 8));
        return;
      }
      bool wasEnabled = (ier_ & kIerThrEmpty) != 0;
      ier_ = value & 0x0F;
      // The chip raises THR empty as soon as the interrupt is enabled with an
      // empty THR; drivers start transmission this way.
      if (!wasEnabled && (ier_ & kIerThrEmpty) && !thrFull_) thrEmptyPending_ = true;
      return;
    }
    case kLcr:
      lcr_ = value;
      if (!(lcr_ & kLcrDlab)) ApplySettings();
      return;
    case kMcr:
      mcr_ = value & 0x1F;
      ApplyOutputs();
      SampleModemInputs();
      return;
    case kScratch: scratch_ = value; return;
    default: return;  // IIR, LSR and MSR are read-only
  }
}

void Uart8250::Service() {
  int64_t nowUs = clock_.NowUs();
  AdvanceTransmitter(nowUs);
  // The line is asked for a byte only when RBR can take it, so the host side
  // keeps whatever the program has not read yet, and only when it says one
  // is due.
  if (line_ && !Loopback() && !DataReady() && line_->NextEventUs() <= nowUs) {
    uint8_t byte = 0;
    if (line_->Receive(byte, nowUs)) {
      rbr_ = byte;
      lsr_ |= kLsrDataReady;
      ++bytesReceived_;
    }
  }
  SampleModemInputs();
}

int64_t Uart8250::NextDueUs() const {
  int64_t due = TransmitDueUs();
  if (line_ && !Loopback() && !DataReady()) due = std::min(due, line_->NextEventUs());
  return due;
}

int64_t Uart8250::TransmitDueUs() const {
  return shifting_ ? static_cast<int64_t>(std::ceil(shiftDoneUs_)) : SerialLine::kNever;
}

bool Uart8250::IrqLevel() const {
  // OUT2 enables the card's IRQ driver; loopback forces OUT2 inactive.
  return Identification() != kIirNoInterrupt && (mcr_ & kMcrOut2) && !Loopback();
}

LineSettings Uart8250::Settings() const {
  LineSettings settings;
  settings.baud = kBaudClock / (divisor_ == 0 ? 65536 : divisor_);
  settings.dataBits = 5 + (lcr_ & 0x03);
  settings.stopBits = (lcr_ & 0x04) ? 2 : 1;
  if (!(lcr_ & 0x08)) {
    settings.parity = 'N';
  } else if (lcr_ & 0x20) {
    // Stick parity: the even-select bit gives a parity bit of 0.
    settings.parity = (lcr_ & 0x10) ? 'S' : 'M';
  } else {
    settings.parity = (lcr_ & 0x10) ? 'E' : 'O';
  }
  return settings;
}

ModemOutputs Uart8250::Outputs() const {
  return {(mcr_ & kMcrDtr) != 0, (mcr_ & kMcrRts) != 0, (mcr_ & kMcrOut1) != 0, (mcr_ & kMcrOut2) != 0};
}

uint8_t Uart8250::LineStatus() const {
  uint8_t value = lsr_;
  if (!thrFull_) value |= kLsrThrEmpty;
  if (!thrFull_ && !shifting_) value |= kLsrTransmitterEmpty;
  return value;
}

uint8_t Uart8250::Identification() const {
  if ((ier_ & kIerLineStatus) && (lsr_ & kLsrLineErrors)) return 6;
  if ((ier_ & kIerReceived) && (lsr_ & kLsrDataReady)) return 4;
  if ((ier_ & kIerThrEmpty) && thrEmptyPending_) return 2;
  if ((ier_ & kIerModemStatus) && (msr_ & kMsrDeltas)) return 0;
  return kIirNoInterrupt;
}

void Uart8250::StartTransmit(double startUs) {
  shiftByte_ = thr_;
  thrFull_ = false;
  shifting_ = true;
  shiftDoneUs_ = startUs + Settings().ByteUs();
  thrEmptyPending_ = true;
}

void Uart8250::AdvanceTransmitter(int64_t nowUs) {
  while (shifting_ && shiftDoneUs_ <= static_cast<double>(nowUs)) {
    shifting_ = false;
    double doneUs = shiftDoneUs_;
    Deliver(shiftByte_, nowUs);
    // A byte already waiting in THR follows on the wire without a gap.
    if (thrFull_) StartTransmit(std::max(doneUs, thrLoadedUs_));
  }
}

void Uart8250::Deliver(uint8_t byte, int64_t nowUs) {
  if (Loopback()) {
    // The shift register overwrites an unread RBR, as the chip does.
    if (DataReady()) lsr_ |= kLsrOverrun;
    rbr_ = byte;
    lsr_ |= kLsrDataReady;
  } else if (line_) {
    line_->Transmit(byte, nowUs);
    ++bytesTransmitted_;
  }
}

void Uart8250::ApplySettings() {
  LineSettings settings = Settings();
  if (settingsApplied_ && SameSettings(settings, appliedSettings_)) return;
  settingsApplied_ = true;
  appliedSettings_ = settings;
  if (line_) line_->SetSettings(settings);
}

void Uart8250::ApplyOutputs() {
  ModemOutputs outputs = Loopback() ? ModemOutputs{} : Outputs();
  if (outputsApplied_ && SameOutputs(outputs, appliedOutputs_)) return;
  outputsApplied_ = true;
  appliedOutputs_ = outputs;
  if (line_) line_->SetOutputs(outputs, clock_.NowUs());
}

void Uart8250::SampleModemInputs() {
  ModemInputs inputs;
  if (Loopback()) {
    inputs = {(mcr_ & kMcrRts) != 0, (mcr_ & kMcrDtr) != 0, (mcr_ & kMcrOut1) != 0, (mcr_ & kMcrOut2) != 0};
  } else if (line_) {
    inputs = line_->Inputs(clock_.NowUs());
  }
  uint8_t lines = static_cast<uint8_t>((inputs.cts ? kMsrCts : 0) | (inputs.dsr ? kMsrDsr : 0) |
                                       (inputs.ri ? kMsrRi : 0) | (inputs.dcd ? kMsrDcd : 0));
  uint8_t changed = static_cast<uint8_t>((msr_ ^ lines) & 0xF0);
  uint8_t deltas = msr_ & kMsrDeltas;
  if (changed & kMsrCts) deltas |= 0x01;
  if (changed & kMsrDsr) deltas |= 0x02;
  if ((changed & kMsrRi) && !(lines & kMsrRi)) deltas |= 0x04;  // trailing edge only
  if (changed & kMsrDcd) deltas |= 0x08;
  msr_ = static_cast<uint8_t>(lines | deltas);
}

}  // namespace platform
