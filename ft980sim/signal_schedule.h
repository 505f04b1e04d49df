// The "signal" of the AGC interface: the radio's CTS line goes high while
// the receiver is tuned near one of the listed frequencies, as if a station
// were on the air there. Frequencies are in 10 Hz units.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ft980sim {

class SignalSchedule {
 public:
  static constexpr uint32_t kDefaultWidth10Hz = 100;  // +/- 1 kHz

  SignalSchedule() = default;
  explicit SignalSchedule(std::vector<uint32_t> freqs10Hz, uint32_t width10Hz = kDefaultWidth10Hz)
      : freqs_(std::move(freqs10Hz)), width_(width10Hz) {}

  void Add(uint32_t freq10Hz) { freqs_.push_back(freq10Hz); }
  void Clear() { freqs_.clear(); }
  const std::vector<uint32_t>& frequencies() const { return freqs_; }
  uint32_t width() const { return width_; }

  // True when a listed station is within the width of the tuned frequency.
  bool Heard(uint32_t freq10Hz) const {
    for (uint32_t f : freqs_) {
      int64_t d = static_cast<int64_t>(freq10Hz) - static_cast<int64_t>(f);
      if (std::llabs(d) <= static_cast<int64_t>(width_)) return true;
    }
    return false;
  }

 private:
  std::vector<uint32_t> freqs_;
  uint32_t width_ = kDefaultWidth10Hz;
};

}  // namespace ft980sim
