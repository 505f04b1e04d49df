// The program's own IF filter model beside the radio's: the mode family the
// KELDRA filters are aligned to, the BFO and AFSK tones, and the amount the
// radio is re-tuned by when the mode changes, so that a signal stays in the
// passband. Whether the KELDRA model (and its AFSK variant) is active is
// kept in RadioStatus (keldraFilterModel, afskFilterModel).
#pragma once

#include <cstdint>

#include "keldra/radio/ft980.h"

namespace keldra {

// The mode families of the filter model: CW for CWW and CWN, AM/FM for AMW,
// AMN and FM, the others one mode each.
enum class ModeLock : uint8_t { None, Usb, Lsb, Cw, Fsk, AmFm };

// The family of a mode; None for a code the radio does not have.
constexpr ModeLock AlignFilterLock(ModeCode mode) {
  switch (mode) {
    case ModeCode::Lsb: return ModeLock::Lsb;
    case ModeCode::Usb: return ModeLock::Usb;
    case ModeCode::Cww:
    case ModeCode::Cwn: return ModeLock::Cw;
    case ModeCode::Fsk: return ModeLock::Fsk;
    case ModeCode::Amw:
    case ModeCode::Amn:
    case ModeCode::Fm: return ModeLock::AmFm;
  }
  return ModeLock::None;
}

inline constexpr uint16_t kDefaultBfoOffsetHz = 700;
inline constexpr uint16_t kDefaultAfskMarkHz = 2100;
inline constexpr uint16_t kDefaultAfskSpaceHz = 2300;

struct FilterModelState {
  // The family the KELDRA filters stand on; None with the radio's own model.
  ModeLock modeLock = ModeLock::None;
  uint16_t bfoOffsetHz = kDefaultBfoOffsetHz;  // BFO=
  uint16_t afskMarkHz = kDefaultAfskMarkHz;    // AFSKMARK=
  uint16_t afskSpaceHz = kDefaultAfskSpaceHz;
  // The re-tuning amount in 10 Hz units: the BFO offset, or the AFSK mark
  // while the AFSK variant is on.
  uint16_t retuneStep = kDefaultBfoOffsetHz / 10;
};

}  // namespace keldra
