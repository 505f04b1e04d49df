#include "platform/machine.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/emergency.h"
#include "platform/line_record.h"

namespace platform {

namespace {
constexpr uint16_t kPicPorts = 2;
constexpr uint16_t kUartPorts = 8;
// An interrupt source the handler never clears must not hang the machine.
constexpr int kMaxDispatchesPerCheck = 4096;
constexpr uint16_t kMcr = 4;
constexpr uint8_t kMcrDtrRts = 0x03;
constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;
}  // namespace

Machine::Machine(std::unique_ptr<Clock> clock, bool virtualTime, Host& host)
    : clock_(std::move(clock)),
      virtualTime_(virtualTime),
      host_(host),
      suspensionsSeen_(Suspensions()),
      continuationsSeen_(Continuations()) {
  bus.Map(Pic8259::kCommandPort, kPicPorts, &pic);
  bus.afterAccess = [this] { CheckInterrupts(); };
  video.colour = host_.HasColour();
}

Machine::~Machine() {
  bus.afterAccess = nullptr;
  DropAllSerialLines();
}

// --- time -------------------------------------------------------------------

int64_t Machine::NextDueUs() const {
  int64_t due = clock_->NextTickUs();
  if (int pending = host_.PendingInputMs(); pending >= 0) {
    due = std::min(due, clock_->NowUs() + (pending + 1) * 1000);
  }
  for (const auto& uart : uarts_) {
    if (uart) due = std::min(due, uart->NextDueUs());
  }
  return due;
}

void Machine::ServiceEvents() {
  TakeBackAfterStop();
  host_.ReadInput(keyboard);
  // After the input: a terminal that hung up asks for the end there.
  if (int signal = TakeExitSignal()) Exit(128 + signal);
  for (auto& uart : uarts_) {
    if (uart) uart->Service();
  }
  CheckInterrupts();
  ServicePollSources();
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
}

void Machine::WaitUntilUs(int64_t untilUs) {
  if (virtualTime_) {
    static_cast<VirtualClock&>(*clock_).AdvanceToUs(untilUs);
    return;
  }
  int64_t waitNs = untilUs * 1000 - clock_->NowNs();
  if (waitNs <= 0) return;
  std::vector<pollfd> fds;
  std::vector<int> lineOf;  // the COM port of each descriptor, -1 for the terminal
  if (host_.InputFd() >= 0) {
    fds.push_back({host_.InputFd(), POLLIN, 0});
    lineOf.push_back(-1);
  }
  for (int i = 0; i < kComPorts; ++i) {
    // A line is only worth waking for while its UART can take a byte;
    // otherwise unread input would keep the descriptor ready for ever.
    if (lines_[i] && !lineGone_[i] && lines_[i]->PollFd() >= 0 && uarts_[i] && !uarts_[i]->DataReady()) {
      fds.push_back({lines_[i]->PollFd(), POLLIN, 0});
      lineOf.push_back(i);
    }
  }
  if (!inPollSources_) {
    for (const PollSource* source : pollSources_) source->AppendPollFds(fds);
    lineOf.resize(fds.size(), -1);
  }
  timespec timeout{waitNs / 1000000000, waitNs % 1000000000};
  if (ppoll(fds.data(), fds.size(), &timeout, nullptr) <= 0) return;
  for (size_t k = 0; k < fds.size(); ++k) {
    // The radio behind a gone line is as silent as one that does not
    // answer: the exchange finds that out by itself.
    if (lineOf[k] >= 0 && (fds[k].revents & kGone) != 0) lineGone_[lineOf[k]] = true;
  }
}

void Machine::Idle() {
  const bool operatorWait = lookedForKey_;
  lookedForKey_ = false;
  ServiceEvents();
  if (operatorWait && keyboard.Empty()) {
    uint64_t before = keyboard.pushes;
    host_.WaitingForOperator(*this);
    if (keyboard.pushes != before) return;  // something was typed: no need to wait
  }
  host_.Present(video);
  WaitUntilUs(NextDueUs());
  ServiceEvents();
}

void Machine::WaitForDevice() {
  lookedForKey_ = false;
  ServiceEvents();
  host_.Present(video);
  WaitUntilUs(NextDueUs());
  ServiceEvents();
}

void Machine::Delay(int ms) {
  lookedForKey_ = false;  // a pause is not a wait for the operator
  int64_t untilUs = clock_->NowUs() + static_cast<int64_t>(ms) * 1000;
  ServiceEvents();
  while (clock_->NowUs() < untilUs) {
    host_.Present(video);
    WaitUntilUs(std::min(untilUs, NextDueUs()));
    ServiceEvents();
  }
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
  bus.Map(kComBase[i], kUartPorts, uarts_[i].get());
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
    const uint16_t mcr = static_cast<uint16_t>(kComBase[i] + kMcr);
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

void Machine::Tone(int /*hz*/, int ms) {
  Delay(ms);
}

// --- ending -----------------------------------------------------------------

void Machine::Exit(int code, std::string message) {
  throw ProcessExit{code, std::move(message)};
}

}  // namespace platform
