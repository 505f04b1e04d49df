// Fault injection for the simulated radio: the ways a real CAT link goes
// wrong, each chosen by a count so that a test knows exactly which byte or
// frame is hit. Byte faults count every byte the radio puts on the wire
// (echoes and replies alike); the wrong echo counts echoed frames; silence
// counts frames received. Slow bytes add a pause to every byte sent.
// A count of 0 switches that fault off.
#pragma once

#include <cstdint>

namespace ft980sim {

struct FaultOptions {
  int dropEvery = 0;          // every Nth byte sent is lost
  int corruptEvery = 0;       // every Nth byte sent has all its bits inverted
  int duplicateEvery = 0;     // every Nth byte sent goes out twice
  int wrongEchoEvery = 0;     // every Nth echo has its instruction byte inverted
  int silentAfterFrames = 0;  // after N frames the radio sends nothing more
  int slowMs = 0;             // extra pause before every byte sent
};

// Applies the byte faults to the radio's output, one byte at a time.
class FaultInjector {
 public:
  FaultInjector() = default;
  explicit FaultInjector(const FaultOptions& options) : options_(options) {}

  const FaultOptions& options() const { return options_; }
  void SetOptions(const FaultOptions& options) {
    options_ = options;
    bytesSent_ = 0;
    echoes_ = 0;
    frames_ = 0;
  }

  // A frame arrived; true while the radio may still answer.
  bool CountFrame() {
    ++frames_;
    return !Silent();
  }
  bool Silent() const { return options_.silentAfterFrames > 0 && frames_ > options_.silentAfterFrames; }

  // True when this echo is to be spoiled.
  bool SpoilEcho() {
    ++echoes_;
    return Hits(options_.wrongEchoEvery, echoes_);
  }

  // How one byte leaves the radio: not at all, changed, or twice.
  struct Outcome {
    int copies = 1;  // 0 dropped, 1 normal, 2 duplicated
    uint8_t value = 0;
    const char* fault = nullptr;  // name of the fault applied, for the trace
  };
  Outcome Apply(uint8_t byte) {
    ++bytesSent_;
    Outcome out{1, byte, nullptr};
    if (Hits(options_.dropEvery, bytesSent_)) {
      out.copies = 0;
      out.fault = "dropped";
    } else if (Hits(options_.corruptEvery, bytesSent_)) {
      out.value = static_cast<uint8_t>(~byte);
      out.fault = "corrupted";
    } else if (Hits(options_.duplicateEvery, bytesSent_)) {
      out.copies = 2;
      out.fault = "duplicated";
    }
    return out;
  }

 private:
  static bool Hits(int every, int64_t count) { return every > 0 && count % every == 0; }

  FaultOptions options_;
  int64_t bytesSent_ = 0;
  int64_t echoes_ = 0;
  int64_t frames_ = 0;
};

}  // namespace ft980sim
