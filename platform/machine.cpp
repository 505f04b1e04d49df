#include "platform/machine.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/emergency.h"
#include "platform/line_record.h"

namespace platform {

namespace {
constexpr uint16_t kPicPorts = 2;
// An interrupt source the handler never clears must not hang the machine.
constexpr int kMaxDispatchesPerCheck = 4096;
constexpr uint8_t kMcrDtrRts = uart::kMcrDtr | uart::kMcrRts;
constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;
// How far a device wait may run the clock ahead of the host's: the
// simulated radio keeps the wire's pace within a tick.
constexpr int64_t kMaxLeadUs = 54925;
// A host device's last byte is looked for this fraction of a byte time
// after it is due: a far end a little late costs no second wake.
constexpr int64_t kWireSlack = 16;
}  // namespace

Machine::Machine(std::unique_ptr<Clock> clock, bool virtualTime, Host& host)
    : clock_(std::move(clock)),
      virtualTime_(virtualTime),
      host_(host),
      suspensionsSeen_(Suspensions()),
      continuationsSeen_(Continuations()) {
  if (!virtualTime_) realClock_ = dynamic_cast<RealClock*>(clock_.get());
  bus.Map(Pic8259::kCommandPort, kPicPorts, &pic);
  bus.afterAccess = [this] { CheckInterrupts(); };
  video.colour = host_.HasColour();
}

Machine::~Machine() {
  bus.afterAccess = nullptr;
  DropAllSerialLines();
}

// --- time -------------------------------------------------------------------

int64_t Machine::NextDeviceDueUs() const {
  int64_t due = SerialLine::kNever;
  if (int pending = host_.PendingInputMs(); pending >= 0) {
    due = std::min(due, clock_->NowUs() + (pending + 1) * 1000);
  }
  for (const auto& uart : uarts_) {
    if (uart) due = std::min(due, uart->NextDueUs());
  }
  return due;
}

int64_t Machine::NextDueUs() const {
  return std::min(clock_->NextTickUs(), NextDeviceDueUs());
}

int64_t Machine::NextTransmitUs() const {
  int64_t due = SerialLine::kNever;
  for (const auto& uart : uarts_) {
    if (uart) due = std::min(due, uart->TransmitDueUs());
  }
  return due;
}

bool Machine::WatchesTicks() const {
  if (countsTicks_) return true;
  uint64_t reads = 0;
  for (const auto& uart : uarts_) {
    if (uart) reads += uart->ModemStatusReads();
  }
  return reads != modemStatusReadsSeen_;
}

void Machine::ForgetWatches() {
  countsTicks_ = false;
  modemStatusReadsSeen_ = 0;
  for (const auto& uart : uarts_) {
    if (uart) modemStatusReadsSeen_ += uart->ModemStatusReads();
  }
}

int64_t Machine::OperatorWakeUs() const {
  // Waiting for a key, the program sees nothing change before the second
  // of the clock it shows turns, unless it counts ticks or watches CTS
  // (a tty's modem lines wake no poll).
  const int64_t wake = WatchesTicks() ? clock_->NextTickUs() : clock_->NextSecondUs();
  return std::min(wake, NextDeviceDueUs());
}

void Machine::ReadHostInput() {
  if (!inputReady_ && host_.InputFd() >= 0 && host_.PendingInputMs() != 0) return;
  inputReady_ = false;
  host_.ReadInput(keyboard);
}

void Machine::ServiceEvents() {
  // What the terminal brings, the program sees at the host's time.
  CatchUpWithHost();
  Service();
  ServicePollSources();
}

void Machine::Service() {
  TakeBackAfterStop();
  ReadHostInput();
  // After the input: a terminal that hung up asks for the end there.
  if (int signal = TakeExitSignal()) Exit(128 + signal);
  for (auto& uart : uarts_) {
    if (uart) uart->Service();
  }
  CheckInterrupts();
  // Bytes a host device gave in one read are all there now: each goes to
  // its handler as soon as the one before has been taken, without a look
  // at the descriptor between them.
  for (int i = 0; i < kComPorts; ++i) {
    Uart8250* uart = uarts_[i].get();
    if (uart == nullptr || lines_[i]->PollFd() < 0) continue;
    for (uint64_t taken = uart->BytesReceived(); !uart->DataReady() && uart->NextDueUs() <= clock_->NowUs();
         taken = uart->BytesReceived()) {
      uart->Service();
      CheckInterrupts();
      if (uart->BytesReceived() == taken) break;
    }
  }
}

void Machine::ServicePollSources() {
  if (inPollSources_) return;
  inPollSources_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inPollSources_};
  // A source may remove itself during its turn.
  const std::vector<PollSource*> sources = pollSources_;
  for (PollSource* source : sources) {
    if (std::find(pollSources_.begin(), pollSources_.end(), source) != pollSources_.end()) source->Service();
  }
  sourcesMayBeReady_ = false;
}

int64_t Machine::HostNowNs() const {
  return realClock_ ? realClock_->HostNowNs() : clock_->NowNs();
}

bool Machine::LineWatched(int index) const {
  // A line is only worth waking for while its UART can take a byte;
  // otherwise unread input would keep the descriptor ready for ever.
  return lines_[index] && !lineGone_[index] && lines_[index]->PollFd() >= 0 && uarts_[index] &&
         !uarts_[index]->DataReady();
}

bool Machine::AnyLineWatched() const {
  for (int i = 0; i < kComPorts; ++i) {
    if (LineWatched(i)) return true;
  }
  return false;
}

void Machine::FlushLines() {
  for (int i = 0; i < kComPorts; ++i) {
    if (!lines_[i]) continue;
    lines_[i]->Flush();
    if (lines_[i]->PollFd() < 0 || !uarts_[i] || uarts_[i]->BytesTransmitted() == bytesFlushed_[i]) continue;
    const uint64_t bytes = uarts_[i]->BytesTransmitted() - bytesFlushed_[i];
    bytesFlushed_[i] = uarts_[i]->BytesTransmitted();
    const int64_t byteUs = std::llround(uarts_[i]->Settings().ByteUs());
    wireFreeUs_[i] = std::max(HostNowNs() / 1000, wireFreeUs_[i]) + static_cast<int64_t>(bytes) * byteUs;
  }
}

void Machine::Sleep(int64_t untilUs, bool watchLines) {
  FlushLines();
  constexpr int kTerminal = -1;
  constexpr int kSource = -2;
  std::vector<pollfd> fds;
  std::vector<int> lineOf;  // the COM port of each descriptor, kTerminal or kSource
  if (host_.InputFd() >= 0) {
    fds.push_back({host_.InputFd(), POLLIN, 0});
    lineOf.push_back(kTerminal);
  }
  bool linesIn = false;
  const int64_t hostUs = HostNowNs() / 1000;
  for (int i = 0; watchLines && i < kComPorts; ++i) {
    if (!LineWatched(i)) continue;
    if (quietUntilUs_[i] > hostUs) {
      // The bytes the program waits for cannot all be there yet.
      untilUs = std::min(untilUs, quietUntilUs_[i]);
      continue;
    }
    fds.push_back({lines_[i]->PollFd(), POLLIN, 0});
    lineOf.push_back(i);
    linesIn = true;
  }
  // A source's turn looks at its descriptors itself.
  const size_t beforeSources = fds.size();
  if (!inPollSources_) {
    for (const PollSource* source : pollSources_) source->AppendPollFds(fds);
    lineOf.resize(fds.size(), kSource);
  }
  const bool sourcesWatched = fds.size() > beforeSources;
  const int64_t waitNs = std::max<int64_t>(0, untilUs * 1000 - HostNowNs());
  // Past the time, the lines still get their look: they are read only
  // after a poll said so.
  if (waitNs == 0 && !linesIn) return;
  timespec timeout{waitNs / 1000000000, waitNs % 1000000000};
  const int ready = ppoll(fds.data(), fds.size(), &timeout, nullptr);
  if (!sourcesWatched || ready < 0) sourcesMayBeReady_ = true;
  if (ready < 0) {
    // A signal: whatever it was (a resize, a stop), the terminal is looked at.
    if (errno == EINTR) inputReady_ = true;
    return;
  }
  for (size_t k = 0; ready > 0 && k < fds.size(); ++k) {
    if (fds[k].revents == 0) continue;
    if (lineOf[k] == kSource) {
      sourcesMayBeReady_ = true;
      continue;
    }
    if (lineOf[k] == kTerminal) {
      inputReady_ = true;
      continue;
    }
    if ((fds[k].revents & POLLIN) != 0) lines_[lineOf[k]]->Readable();
    // The radio behind a gone line is as silent as one that does not
    // answer: the exchange finds that out by itself.
    if ((fds[k].revents & kGone) != 0) lineGone_[lineOf[k]] = true;
  }
}

void Machine::WaitUntilUs(int64_t untilUs) {
  if (virtualTime_) {
    clock_->AdvanceToUs(untilUs);
    return;
  }
  Sleep(untilUs, true);
}

void Machine::CatchUpWithHost() {
  if (virtualTime_) return;
  // To the nanosecond: a clock ahead of the host's by less than a
  // microsecond is ahead all the same.
  const int64_t machineNs = clock_->NowNs();
  if (HostNowNs() >= machineNs) return;
  FlushLines();
  // Nothing is read before the host's clock is there: a descriptor already
  // known to be readable would end every poll at once, again and again.
  // The terminal is watched only until it has input, and the sources get
  // their turn afterwards.
  while (!ExitRequested()) {
    const int64_t waitNs = machineNs - HostNowNs();
    if (waitNs <= 0) return;
    pollfd terminal{host_.InputFd(), POLLIN, 0};
    const nfds_t watched = terminal.fd >= 0 && !inputReady_ ? 1 : 0;
    timespec timeout{waitNs / 1000000000, waitNs % 1000000000};
    const int ready = ppoll(watched ? &terminal : nullptr, watched, &timeout, nullptr);
    // The sources were not watched meanwhile.
    sourcesMayBeReady_ = true;
    if (ready > 0 || (ready < 0 && errno == EINTR)) inputReady_ = true;
  }
}

void Machine::Idle() {
  IdleTurn(SerialLine::kNever);
}

void Machine::IdleUntilMs(int64_t untilMs) {
  IdleTurn(untilMs * 1000);
}

void Machine::IdleTurn(int64_t untilUs) {
  const bool operatorWait = lookedForKey_;
  lookedForKey_ = false;
  ServiceEvents();
  if (operatorWait && keyboard.Empty()) {
    uint64_t before = keyboard.pushes;
    host_.WaitingForOperator(*this);
    if (keyboard.pushes != before) return;  // something was typed: no need to wait
  }
  host_.Present(video);
  // Virtual time moves a tick at most, so that a test's pauses end where
  // they always did.
  int64_t wakeUs = NextDueUs();
  if (operatorWait && !virtualTime_) {
    // A program that said when it looks again sees nothing change before
    // then: what it shows follows its own rhythm.
    wakeUs = untilUs == SerialLine::kNever ? OperatorWakeUs() : std::min(untilUs, NextDeviceDueUs());
  }
  WaitUntilUs(wakeUs);
  ForgetWatches();
  ServiceEvents();
}

void Machine::WaitForDevice() {
  lookedForKey_ = false;
  ServiceEvents();
  host_.Present(video);
  WaitUntilUs(NextDueUs());
  ForgetWatches();
  ServiceEvents();
}

void Machine::WaitForBytes(int com, int count, uint32_t giveUpTick) {
  Uart8250* uart = UartOf(com);
  if (uart == nullptr || count < 1) {
    WaitForDevice();
    return;
  }
  lookedForKey_ = false;
  const uint64_t before = uart->BytesReceived();
  const uint32_t tick = clock_->Ticks();
  // The clock may stand ahead of the host's from the last wait: nothing
  // outside has seen the bytes since (the screen is shown when it does
  // not).
  Service();
  if (virtualTime_ || clock_->NowUs() * 1000 <= HostNowNs()) host_.Present(video);
  const int64_t byteUs = std::llround(uart->Settings().ByteUs());
  for (;;) {
    const int got = static_cast<int>(uart->BytesReceived() - before);
    const bool outside = !virtualTime_ && AnyLineWatched();
    if (got >= count || static_cast<int32_t>(clock_->Ticks() - giveUpTick) >= 0) break;
    if (!outside && clock_->Ticks() != tick) break;
    const int64_t dueUs = outside ? std::min(NextDeviceDueUs(), clock_->TickUs(giveUpTick)) : NextDueUs();
    if (outside && NextTransmitUs() != SerialLine::kNever) {
      // A frame goes to a host device whole: its bytes leave the
      // transmitter ahead of the host's clock, past the end of a tick too
      // (the answer cannot come before them).
      clock_->AdvanceToUs(NextTransmitUs());
    } else if (got > 0 && !outside && dueUs >= clock_->NextTickUs()) {
      // Nothing more before the tick ends: the program takes what came,
      // and its wait for the next byte counts from this tick, as it would
      // have.
      break;
    } else if (dueUs <= clock_->NowUs()) {
      // Due already: bytes a line holds.
    } else if (virtualTime_ || !outside) {
      // Inside the machine: the clock runs ahead (a tick at most), and the
      // host's catches up before anything outside sees the result.
      if (!virtualTime_ && dueUs * 1000 - HostNowNs() > kMaxLeadUs * 1000) {
        CatchUpWithHost();
        ServicePollSources();
      }
      clock_->AdvanceToUs(dueUs);
    } else {
      // A host device brings them, one by one at the wire's pace, after
      // what it was given to send: until the last can be there, the bytes
      // before it do not wake the wait.
      FlushLines();
      const int rest = count - got;
      const int64_t nowUs = clock_->NowUs();
      const int64_t lastDueUs =
          std::max(nowUs + (rest - 1) * byteUs, wireFreeUs_[com - 1] + rest * byteUs + byteUs / kWireSlack);
      const bool quiet = lastDueUs > nowUs + byteUs / 2;
      const int64_t quietUntilUs = std::min(lastDueUs, dueUs);
      if (quiet) Sleep(quietUntilUs, false);
      // Then what has come, at once when it is all there; a key that ended
      // the quiet early has the next turn start it again.
      if (!quiet || clock_->NowUs() >= quietUntilUs) Sleep(dueUs, true);
      ServicePollSources();
    }
    Service();
  }
  ForgetWatches();
}

void Machine::WaitForTransmitter(int com) {
  if (!SendsAhead(com)) {
    WaitForDevice();
    return;
  }
  lookedForKey_ = false;
  Uart8250* uart = UartOf(com);
  // A frame goes to a host device whole: its bytes leave the transmitter
  // ahead of the host's clock, a tick ahead at most.
  if (uart->TransmitDueUs() * 1000 - HostNowNs() > kMaxLeadUs * 1000) CatchUpWithHost();
  clock_->AdvanceToUs(uart->TransmitDueUs());
  Service();
}

void Machine::SendWhole(int com) {
  if (!SendsAhead(com)) return;
  while (UartOf(com)->TransmitDueUs() != SerialLine::kNever) WaitForTransmitter(com);
  FlushLines();
}

bool Machine::SendsAhead(int com) const {
  const Uart8250* uart = UartOf(com);
  return !virtualTime_ && uart != nullptr && lines_[com - 1]->PollFd() >= 0 && !lineGone_[com - 1] &&
         uart->TransmitDueUs() != SerialLine::kNever;
}

void Machine::ExpectBytes(int com, int count) {
  const Uart8250* uart = UartOf(com);
  if (virtualTime_ || uart == nullptr || lines_[com - 1]->PollFd() < 0 || count < 1) return;
  FlushLines();
  // As the device wait reckons: the last byte comes after what the device
  // was given to send, and no sooner than the bytes before it.
  const int64_t byteUs = std::llround(uart->Settings().ByteUs());
  const int64_t hostUs = HostNowNs() / 1000;
  quietUntilUs_[com - 1] =
      std::max(hostUs + (count - 1) * byteUs, wireFreeUs_[com - 1] + count * byteUs + byteUs / kWireSlack);
}

void Machine::Delay(int ms) {
  lookedForKey_ = false;  // a pause is not a wait for the operator
  int64_t untilUs = clock_->NowUs() + static_cast<int64_t>(ms) * 1000;
  ServiceEvents();
  while (clock_->NowUs() < untilUs) {
    host_.Present(video);
    // A pause sees no tick (nothing runs on the timer): on the real clock
    // it wakes only for a device, a key or its end.
    WaitUntilUs(std::min(untilUs, virtualTime_ ? NextDueUs() : NextDeviceDueUs()));
    ServiceEvents();
  }
  ForgetWatches();
}

// --- keyboard ---------------------------------------------------------------

bool Machine::KeyReady() {
  ServiceEvents();
  if (keyboard.Empty()) lookedForKey_ = true;
  return !keyboard.Empty();
}

void Machine::FlushKeyboard() {
  ServiceEvents();
  keyboard.Flush();
}

Key Machine::ReadKey() {
  Key key;
  ServiceEvents();
  while (!keyboard.Pop(key)) {
    lookedForKey_ = true;
    Idle();
  }
  return key;
}

bool Machine::RightShiftDown() {
  ServiceEvents();
  // A program that watches the shift key waits for the operator to let go.
  lookedForKey_ = true;
  return keyboard.rightShiftDown;
}

// --- video ------------------------------------------------------------------

void Machine::ConsoleWrite(std::string_view text) {
  if (host_.WriteStandardOutput(text)) return;
  auto scroll = [this] {
    for (int row = 1; row < Video::kRows; ++row) {
      for (int column = 1; column <= Video::kColumns; ++column) {
        video.Put(column, row, video.Get(column, row + 1));
      }
    }
    for (int column = 1; column <= Video::kColumns; ++column) {
      video.Put(column, Video::kRows, {' ', 0x07});
    }
  };
  for (unsigned char ch : text) {
    switch (ch) {
      case 7: Bell(); break;
      case 8:
        if (video.cursorColumn > 1) --video.cursorColumn;
        break;
      case 10:
        if (video.cursorRow == Video::kRows) {
          scroll();
        } else {
          ++video.cursorRow;
        }
        break;
      case 13: video.cursorColumn = 1; break;
      default: {
        Cell cell = video.Get(video.cursorColumn, video.cursorRow);
        cell.ch = ch;
        video.Put(video.cursorColumn, video.cursorRow, cell);
        if (++video.cursorColumn > Video::kColumns) {
          video.cursorColumn = 1;
          if (video.cursorRow == Video::kRows) {
            scroll();
          } else {
            ++video.cursorRow;
          }
        }
      }
    }
  }
}

// --- ports and interrupts ---------------------------------------------------

void Machine::AttachSerial(int com, std::unique_ptr<SerialLine> line) {
  if (com < 1 || com > kComPorts) return;
  int i = com - 1;
  if (uarts_[i]) bus.Unmap(uarts_[i].get());
  uarts_[i].reset();
  lines_[i] = std::move(line);
  lineGone_[i] = false;
  if (!lines_[i]) return;
  if (const char* record = std::getenv("KELDRA_LINE_RECORD"); record && *record && !virtualTime_) {
    lines_[i] = RecordModemOutputs(std::move(lines_[i]), com, record);
  }
  uarts_[i] = std::make_unique<Uart8250>(kComBase[i], *clock_, lines_[i].get());
  bus.Map(kComBase[i], uart::kRegisterCount, uarts_[i].get());
}

Uart8250* Machine::UartOf(int com) const {
  return com >= 1 && com <= kComPorts ? uarts_[com - 1].get() : nullptr;
}

int Machine::SerialPortCount() const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [](const auto& line) { return line != nullptr; }));
}

InterruptHandler Machine::GetVector(int vector) const {
  return vector >= 0 && vector < 256 ? vectors_[vector] : InterruptHandler{};
}

void Machine::SetVector(int vector, InterruptHandler handler) {
  if (vector >= 0 && vector < 256) vectors_[vector] = std::move(handler);
}

void Machine::EnableInterrupts() {
  if (interruptsOff_ > 0 && --interruptsOff_ == 0) CheckInterrupts();
}

void Machine::CheckInterrupts() {
  if (interruptsOff_ > 0 || inInterrupt_) return;
  for (int dispatched = 0; dispatched < kMaxDispatchesPerCheck; ++dispatched) {
    uint8_t levels = 0;
    for (int i = 0; i < kComPorts; ++i) {
      if (uarts_[i] && uarts_[i]->IrqLevel()) levels |= static_cast<uint8_t>(1u << kComIrq[i]);
    }
    int irq = pic.Pending(levels);
    if (irq < 0) return;
    pic.Acknowledge(irq);
    inInterrupt_ = true;
    ++interruptsOff_;
    if (const InterruptHandler& handler = vectors_[irq + 8]) {
      handler();
    } else {
      // Nobody claimed the line: mask it, as the BIOS does with a stray
      // interrupt, and end it.
      pic.Out(Pic8259::kMaskPort, pic.mask() | static_cast<uint8_t>(1u << irq));
      pic.Out(Pic8259::kCommandPort, 0x20);
    }
    --interruptsOff_;
    inInterrupt_ = false;
  }
}

void Machine::DropAllSerialLines() {
  for (auto& line : lines_) {
    if (line) line->SetOutputs({}, clock_->NowUs());
  }
}

void Machine::DropKeyLines() {
  for (int i = 0; i < kComPorts; ++i) {
    if (!uarts_[i]) continue;
    const uint16_t mcr = static_cast<uint16_t>(kComBase[i] + uart::kMcr);
    uarts_[i]->Out(mcr, static_cast<uint8_t>(uarts_[i]->In(mcr) & ~kMcrDtrRts));
  }
  ++keyLineDrops_;
}

void Machine::TakeBackAfterStop() {
  const unsigned suspensions = Suspensions();
  const unsigned continuations = Continuations();
  if (suspensions == suspensionsSeen_ && continuations == continuationsSeen_) return;
  // The stop dropped the lines behind the UARTs' backs; the registers follow.
  if (suspensions != suspensionsSeen_) DropKeyLines();
  suspensionsSeen_ = suspensions;
  continuationsSeen_ = continuations;
  host_.TakeBack();
  inputReady_ = true;
}

// --- other sources of events -------------------------------------------------

void Machine::AddPollSource(PollSource& source) {
  if (std::find(pollSources_.begin(), pollSources_.end(), &source) == pollSources_.end()) {
    pollSources_.push_back(&source);
  }
}

void Machine::RemovePollSource(PollSource& source) {
  pollSources_.erase(std::remove(pollSources_.begin(), pollSources_.end(), &source), pollSources_.end());
}

// --- speaker ----------------------------------------------------------------

void Machine::Bell() {
  host_.Bell();
}

// No speaker to set to a pitch: a tone is the terminal's bell, and it
// takes its time.
void Machine::Tone(int /*hz*/, int ms) {
  host_.Bell();
  Delay(ms);
}

// --- ending -----------------------------------------------------------------

void Machine::Exit(int code, std::string message) {
  throw ProcessExit{code, std::move(message)};
}

}  // namespace platform
