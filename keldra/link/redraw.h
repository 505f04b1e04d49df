// What a subsystem asks the main loop to draw again at its next pass: one
// set of named requests, owned by the main loop and handed to whoever may
// ask. The main pass takes each request it honours.
#pragma once

#include <cstdint>

namespace keldra {

enum class Redraw : uint8_t {
  FrequencyArea,     // the whole frequency area with the indicators
  Clock,             // the clock box
  FilterModel,       // the filter model window (the mode changed)
  ActiveFilesPanel,  // the active files panel
  ActiveArea,        // rows 1-13 of an active display
  WorkArea,          // rows 1-20, scrolled by a text left for the operator to read (at the next key)
  Radio,             // the radio's values at once, while the main loop waits for a key (a client worked it)
};

class RedrawSet {
 public:
  void Request(Redraw what) { pending_ |= Bit(what); }
  bool Pending(Redraw what) const { return (pending_ & Bit(what)) != 0; }
  void Done(Redraw what) { pending_ &= static_cast<uint16_t>(~Bit(what)); }
  // True, and no longer pending, when it was asked for.
  bool Take(Redraw what) {
    const bool pending = Pending(what);
    Done(what);
    return pending;
  }

 private:
  static constexpr uint16_t Bit(Redraw what) {
    return static_cast<uint16_t>(1u << static_cast<uint8_t>(what));
  }
  uint16_t pending_ = 0;  // one bit a request
};

}  // namespace keldra
