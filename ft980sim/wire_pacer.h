// The radio's transmitter seen as a wire: each byte it sends occupies the
// line for one character time (plus any slow-byte delay), and a byte that is
// ready while the line is busy waits for the one before it. Times are in
// microseconds on whatever clock the caller uses.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ft980sim {

class WirePacer {
 public:
  // Arrival time at the far end of a byte handed over at readyUs.
  int64_t Schedule(int64_t readyUs, int64_t byteUs) {
    int64_t start = std::max(readyUs, freeUs_);
    freeUs_ = start + byteUs;
    return freeUs_;
  }
  int64_t freeUs() const { return freeUs_; }
  void Reset() { freeUs_ = 0; }

 private:
  int64_t freeUs_ = 0;
};

}  // namespace ft980sim
