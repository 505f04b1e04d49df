// The protocol's names for the FT-980's modes and VFOs, both ways: the
// mode table (one row per radio mode, in the radio's code order, with the
// protocol's name, its mode bit and the filter's pass band), the VFO
// names and the words that stand for a side as the radio stands.
// rig_control.h tells the mapping in words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "keldra/rigctld/rig_control.h"

namespace keldra::rigctld {

// The protocol's mode bits.
inline constexpr uint32_t kModeAm = 0x1, kModeCw = 0x2, kModeUsb = 0x4, kModeLsb = 0x8, kModeRtty = 0x10,
                          kModeFm = 0x20;
inline constexpr uint32_t kAllModes = kModeAm | kModeCw | kModeUsb | kModeLsb | kModeRtty | kModeFm;

struct ModeRow {
  ModeCode mode;
  std::string_view name;
  uint32_t bit;
  int32_t passbandHz;
};

// Wide before narrow: a mode's first row is its normal filter.
inline constexpr std::array<ModeRow, 8> kModeRows = {{
    {ModeCode::Lsb, "LSB", kModeLsb, 2400},
    {ModeCode::Usb, "USB", kModeUsb, 2400},
    {ModeCode::Cww, "CW", kModeCw, 2400},
    {ModeCode::Cwn, "CW", kModeCw, 600},
    {ModeCode::Amw, "AM", kModeAm, 6000},
    {ModeCode::Amn, "AM", kModeAm, 2400},
    {ModeCode::Fsk, "RTTY", kModeRtty, 2400},
    {ModeCode::Fm, "FM", kModeFm, 12000},
}};

constexpr bool RowsFollowTheCodes() {
  for (size_t i = 0; i < kModeRows.size(); ++i) {
    if (static_cast<size_t>(kModeRows[i].mode) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheCodes(), "the mode rows must stand in the radio's code order");

// The row of a radio mode; a code beyond FM reads as USB, the radio's
// mode after a reset.
const ModeRow& RowOf(ModeCode mode);

// The radio mode for a protocol mode name and pass band (0 or negative:
// the normal one); none for a name the FT-980 has no mode for.
std::optional<ModeCode> ModeFor(std::string_view name, int64_t passbandHz);

// The words a client names a VFO with: a side of the radio, or a word
// that stands for one as the radio stands (VFO: the VFO in use; currVFO
// and RX: the side receiving; TX: the side transmitting).
enum class VfoWord : uint8_t { VfoA, VfoB, Mem, Vfo, Current, Transmit };

std::string_view NameOf(VfoName vfo);
std::optional<VfoWord> ParseVfoWord(std::string_view word);
// The VFO name of the radio's VFO on a band.
VfoName VfoOn(VfoBand band);
// The side the radio receives on, and the one it transmits on.
VfoName ReceiveVfo(const RigPicture& picture);
VfoName TransmitVfo(const RigPicture& picture);
// The side a word names, as the radio stands in the picture.
VfoName Resolve(VfoWord word, const RigPicture& picture);

}  // namespace keldra::rigctld
