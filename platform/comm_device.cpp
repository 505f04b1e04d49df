/*
 * Turns a settings string into UART register writes and moves received bytes through a ring buffer
 * that the interrupt handler fills and the program empties. Open parses the text, programs line
 * format and speed, hooks the vector, and lets interrupts through last; Close undoes the hook and
 * the mask. The handler and Read share head_ and count_, so Read works with interrupts off. Write
 * and Drain poll the line status register and let the machine advance while they wait.
 */
#include "platform/comm_device.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/pic8259.h"
#include "platform/uart8250.h"

namespace platform {

namespace {

using namespace uart;

constexpr uint8_t kMcrDtrOut2 = kMcrDtr | kMcrOut2;  // DTR and OUT2 (the IRQ gate); never RTS
// A UART that keeps reporting data must not hold the handler for ever.
constexpr int kMaxBytesPerInterrupt = 64;

// Neighbouring separators give empty parts and an empty text gives one empty part, so
// "1200,,,,CS500" keeps its option at index 4.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The whole text must be a number that fits an int: "fast", "8x" and an overflowing value are
// refused.
bool Number(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperText(std::string_view text) {
  std::string upper;
  for (char c : text) upper += Upper(c);
  return upper;
}

// The options after the stop bits: RS, LF, PE, BIN, ASC, and CS, DS, CD
// with an optional number of milliseconds.
bool TakeOption(std::string_view option, CommSettings& settings) {
  std::string word = UpperText(option);
  if (word == "RS") {
    settings.suppressRts = true;
    return true;
  }
  // Accepted without effect on the settings.
  if (word == "LF" || word == "PE" || word == "BIN" || word == "ASC") return true;
  for (std::string_view handshake : {"CS", "DS", "CD"}) {
    if (word.compare(0, 2, handshake) != 0) continue;
    int ms = 0;
    // The wait must parse, but its value is dropped: "DS0" and a bare "DS" give the same settings.
    return word.size() == 2 || Number(std::string_view(word).substr(2), ms);
  }
  return false;
}

}  // namespace

bool ParseCommSettings(std::string_view text, CommSettings& settings, std::string& error) {
  // Filled in aside, so a refused string leaves the caller's settings untouched.
  CommSettings parsed;
  std::string upper = UpperText(text);
  if (upper.size() < 5 || upper.compare(0, 3, "COM") != 0 || upper[3] < '1' || upper[3] > '4' ||
      upper[4] != ':') {
    error = "Bad file name";
    return false;
  }
  parsed.com = upper[3] - '0';
  // The fields are views into upper, which must outlive them.
  std::vector<std::string_view> fields = Split(std::string_view(upper).substr(5), ',');
  // A missing field reads as empty, and an empty field keeps its default.
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
  // The upper limit keeps the divisor computed in Open at 1 or more.
  if (!field(0).empty() && (!Number(field(0), parsed.baud) || parsed.baud < 75 || parsed.baud > kBaudClock)) {
    error = "Bad file name";
    return false;
  }
  if (!field(1).empty()) {
    if (field(1).size() != 1 || std::string_view("NEOMS").find(field(1)[0]) == std::string_view::npos) {
      error = "Bad file name";
      return false;
    }
    parsed.parity = field(1)[0];
  }
  if (!field(2).empty() &&
      (!Number(field(2), parsed.dataBits) || parsed.dataBits < 5 || parsed.dataBits > 8)) {
    error = "Bad file name";
    return false;
  }
  if (!field(3).empty() &&
      (!Number(field(3), parsed.stopBits) || parsed.stopBits < 1 || parsed.stopBits > 2)) {
    error = "Bad file name";
    return false;
  }
  for (size_t i = 4; i < fields.size(); ++i) {
    if (!TakeOption(fields[i], parsed)) {
      error = "Bad file name";
      return false;
    }
  }
  settings = parsed;
  return true;
}

bool CommDevice::Open(std::string_view text, std::string& error) {
  // Done before parsing, so a bad string still leaves the device closed.
  Close();
  CommSettings settings;
  if (!ParseCommSettings(text, settings, error)) return false;
  Uart8250* uart = machine_.UartOf(settings.com);
  if (uart == nullptr) {
    error = "Device unavailable";
    return false;
  }
  settings_ = settings;
  base_ = uart->base();
  irq_ = Machine::kComIrq[settings.com - 1];
  // Reset here and not in Close, so unread bytes and the loss count outlive a close.
  head_ = count_ = overflows_ = 0;

  IoBus& bus = machine_.bus;
  bus.Out(Port(kIer), 0);
  // Builds the line control byte: 8 data bits give 3, a second stop bit adds 4, so "N,8,2" is 0x07
  // and "E,7,1" is 0x1A.
  uint8_t format = static_cast<uint8_t>(settings.dataBits - 5);
  if (settings.stopBits == 2) format |= 0x04;
  switch (settings.parity) {
    case 'O': format |= 0x08; break;
    case 'E': format |= 0x18; break;
    case 'M': format |= 0x28; break;
    case 'S': format |= 0x38; break;
    default: break;
  }
  int divisor = kBaudClock / settings.baud;
  // While DLAB is set, the data and interrupt enable ports take the low and high divisor bytes.
  // Writing the format clears it, which must come before any data is read.
  bus.Out(Port(kLcr), kLcrDlab);
  bus.Out(Port(kData), static_cast<uint8_t>(divisor & 0xFF));
  bus.Out(Port(kIer), static_cast<uint8_t>(divisor >> 8));
  bus.Out(Port(kLcr), format);
  // Whatever waited in the UART before the device was opened is not ours.
  while ((bus.In(Port(kLsr)) & kLsrDataReady) != 0) bus.In(Port(kData));
  bus.In(Port(kIir));

  // IRQ 0-7 arrive at vectors 8-15, so IRQ 4 uses vector 12. The handler is in place before the
  // mask opens and the UART may interrupt.
  savedVector_ = machine_.GetVector(irq_ + 8);
  machine_.SetVector(irq_ + 8, [this] { HandleInterrupt(); });
  uint8_t mask = bus.In(Pic8259::kMaskPort);
  // Remembered so that Close masks the line again only if it was masked before.
  irqWasMasked_ = (mask & (1u << irq_)) != 0;
  bus.Out(Pic8259::kMaskPort, static_cast<uint8_t>(mask & ~(1u << irq_)));
  bus.Out(Port(kMcr), kMcrDtrOut2);
  bus.Out(Port(kIer), kIerReceived);
  open_ = true;
  return true;
}

void CommDevice::Close() {
  if (!open_) return;
  IoBus& bus = machine_.bus;
  // A byte still in the shift register goes out all the same, as on a PC.
  bus.Out(Port(kIer), 0);
  // Dropping OUT2 closes the IRQ gate along with DTR, before the old vector returns. The installed
  // handler holds this object's pointer and must not outlast it.
  bus.Out(Port(kMcr), 0);
  if (irqWasMasked_)
    bus.Out(Pic8259::kMaskPort, static_cast<uint8_t>(bus.In(Pic8259::kMaskPort) | (1u << irq_)));
  machine_.SetVector(irq_ + 8, savedVector_);
  savedVector_ = nullptr;
  open_ = false;
}

void CommDevice::Write(std::string_view bytes) {
  if (!open_) return;
  IoBus& bus = machine_.bus;
  for (char byte : bytes) {
    while ((bus.In(Port(kLsr)) & kLsrThrEmpty) == 0) machine_.WaitForTransmitter(settings_.com);
    bus.Out(Port(kData), static_cast<uint8_t>(byte));
  }
  machine_.SendWhole(settings_.com);
}

void CommDevice::Expect(size_t count) {
  // The buffer holds no more than this, so a larger count is cut to 512.
  if (open_) machine_.ExpectBytes(settings_.com, static_cast<int>(std::min(count, kBufferSize)));
}

void CommDevice::Drain() {
  if (!open_) return;
  IoBus& bus = machine_.bus;
  while ((bus.In(Port(kLsr)) & kLsrTransmitterEmpty) == 0) machine_.WaitForDevice();
  // Bytes sent ahead of the host's clock are on the wire when it gets there.
  machine_.ServiceEvents();
}

size_t CommDevice::Waiting() {
  machine_.ServiceEvents();
  return count_;
}

bool CommDevice::Read(uint8_t& byte) {
  // The interrupt handler changes count_ too; an interrupt between the steps below could upset the
  // ring.
  InterruptsOff off(machine_);
  if (count_ == 0) return false;
  byte = buffer_[head_];
  head_ = (head_ + 1) % kBufferSize;
  --count_;
  return true;
}

void CommDevice::HandleInterrupt() {
  IoBus& bus = machine_.bus;
  for (int n = 0; n < kMaxBytesPerInterrupt && (bus.In(Port(kIir)) & kIirNoInterrupt) == 0; ++n) {
    // Reading the IIR again decides whether to go on; this pass still counts towards the limit.
    if ((bus.In(Port(kLsr)) & kLsrDataReady) == 0) continue;
    uint8_t byte = bus.In(Port(kData));
    // The byte has already been taken from the UART, so a full buffer loses the newest byte and
    // keeps the older ones.
    if (count_ == kBufferSize) {
      ++overflows_;
      continue;
    }
    // The free slot follows the oldest byte by count_ places, wrapping at the end: head 510 with 5
    // waiting gives slot 3.
    buffer_[(head_ + count_) % kBufferSize] = byte;
    ++count_;
  }
  // Without this the interrupt controller would hold back further interrupts of this and lower
  // priority.
  bus.Out(Pic8259::kCommandPort, Pic8259::kNonSpecificEoi);
}

}  // namespace platform
