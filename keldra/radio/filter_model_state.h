// The IF filter model the program pictures and re-tunes by: the radio's
// own (YAESU) or keldra's, with its AFSK variant, aligned to a mode
// family; the BFO and AFSK tones the re-tuning uses.
#pragma once

#include <cstdint>

#include "keldra/link/cat_line.h"

namespace keldra {

// The mode family the KELDRA model is aligned to.
enum class ModeLock : uint8_t { None, Usb, Lsb, Cw, Fsk, AmFm };

struct FilterModelState {
  ModeLock modeLock = ModeLock::None;
  int bfoOffsetHz = 700;
  int afskMarkHz = 2100;
  int afskSpaceHz = 2300;
  int retuneStep = 70;  // 10 Hz units: the BFO, or the AFSK mark in the variant
};

// The family of a mode: CW for CWW and CWN, AM/FM for AMW, AMN and FM.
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

}  // namespace keldra
