/*
 * Wraps a serial line in one that passes calls on to it and, in SetOutputs, also appends changed
 * RTS and DTR states to a file. The wrapper owns the inner line and the descriptor, which stays
 * registered for the signal handler until destruction.
 */
#include "platform/line_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/emergency.h"

namespace platform {

namespace {

class RecordedLine final : public SerialLine {
 public:
  RecordedLine(std::unique_ptr<SerialLine> line, int com, int fd)
      : line_(std::move(line)), com_(com), fd_(fd) {
    // Formatted in advance, because snprintf is not safe to call in a signal handler.
    char dropped[64];
    std::snprintf(dropped, sizeof dropped, "COM%d RTS=0 DTR=0 signal\n", com_);
    RegisterLineRecord(fd_, dropped);
  }
  ~RecordedLine() override {
    // The descriptor is unregistered before it is closed, so a signal cannot write to a closed or
    // reused number.
    line_.reset();
    UnregisterLineRecord(fd_);
    close(fd_);
  }
  RecordedLine(const RecordedLine&) = delete;
  RecordedLine& operator=(const RecordedLine&) = delete;

  void Transmit(uint8_t byte, int64_t nowUs) override { line_->Transmit(byte, nowUs); }
  void Flush() override { line_->Flush(); }
  bool Receive(uint8_t& byte, int64_t nowUs) override { return line_->Receive(byte, nowUs); }
  void SetSettings(const LineSettings& settings) override { line_->SetSettings(settings); }
  void SetOutputs(const ModemOutputs& outputs, int64_t nowUs) override {
    line_->SetOutputs(outputs, nowUs);
    // The first call is recorded even with both outputs off; later ones only when RTS or DTR
    // differs.
    if (recorded_ && outputs.rts == last_.rts && outputs.dtr == last_.dtr) return;
    recorded_ = true;
    last_ = outputs;
    char text[64];
    int length = std::snprintf(text, sizeof text, "COM%d RTS=%d DTR=%d\n", com_, outputs.rts ? 1 : 0,
                               outputs.dtr ? 1 : 0);
    (void)!write(fd_, text, static_cast<size_t>(length));  // a test record: best effort
  }
  ModemInputs Inputs(int64_t nowUs) override { return line_->Inputs(nowUs); }
  int64_t NextEventUs() const override { return line_->NextEventUs(); }
  int PollFd() const override { return line_->PollFd(); }
  void Readable() override { line_->Readable(); }

 private:
  std::unique_ptr<SerialLine> line_;
  int com_;
  int fd_;
  bool recorded_ = false;
  ModemOutputs last_;
};

}  // namespace

std::unique_ptr<SerialLine> RecordModemOutputs(std::unique_ptr<SerialLine> line, int com,
                                               const std::string& path) {
  if (!line) return line;
  // With O_APPEND, several ports can share one path, each write landing at the end.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return line;
  return std::make_unique<RecordedLine>(std::move(line), com, fd);
}

}  // namespace platform
