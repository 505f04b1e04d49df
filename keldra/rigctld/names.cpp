/*
 * Translates between the protocol's names and the radio's own codes, and works out which side
 * receives or transmits from a RigPicture. Nothing here keeps state: ParseVfoWord turns a client's
 * word into a VfoWord, and Resolve turns that into a side from the picture passed in, so one word
 * can give different sides as the radio changes.
 */
#include "keldra/rigctld/names.h"

namespace keldra::rigctld {

namespace {

// NameOf indexes this by the value of VfoName, so the order must follow that enum.
constexpr std::array<std::string_view, 3> kVfoNames = {"VFOA", "VFOB", "MEM"};

struct WordName {
  std::string_view name;
  VfoWord word;
};
// Main and Sub as Hamlib's own FT-980 backend calls the two VFOs.
constexpr std::array<WordName, 9> kWords = {{
    {"VFOA", VfoWord::VfoA},
    {"Main", VfoWord::VfoA},
    {"VFOB", VfoWord::VfoB},
    {"Sub", VfoWord::VfoB},
    {"MEM", VfoWord::Mem},
    {"VFO", VfoWord::Vfo},
    {"currVFO", VfoWord::Current},
    {"RX", VfoWord::Current},
    {"TX", VfoWord::Transmit},
}};

}  // namespace

const ModeRow& RowOf(ModeCode mode) {
  const auto code = static_cast<size_t>(mode);
  // The code serves directly as the index, which the static_assert in names.h keeps valid.
  return code < kModeRows.size() ? kModeRows[code] : kModeRows[static_cast<size_t>(ModeCode::Usb)];
}

std::optional<ModeCode> ModeFor(std::string_view name, int64_t passbandHz) {
  const ModeRow* best = nullptr;
  int64_t bestDistance = 0;
  for (const ModeRow& row : kModeRows) {
    if (row.name != name) continue;
    if (passbandHz <= 0) return row.mode;
    const int64_t distance =
        passbandHz > row.passbandHz ? passbandHz - row.passbandHz : row.passbandHz - passbandHz;
    // The strict comparison leaves a tie with the earlier, wider row: "CW" at 1500 Hz is 900 from
    // both 2400 and 600, and gives Cww.
    if (!best || distance < bestDistance) {
      best = &row;
      bestDistance = distance;
    }
  }
  if (!best) return std::nullopt;
  return best->mode;
}

std::string_view NameOf(VfoName vfo) {
  return kVfoNames[static_cast<size_t>(vfo)];
}

std::optional<VfoWord> ParseVfoWord(std::string_view word) {
  for (const WordName& entry : kWords) {
    if (entry.name == word) return entry.word;
  }
  return std::nullopt;
}

VfoName VfoOn(VfoBand band) {
  return band == VfoBand::Ham ? VfoName::VfoA : VfoName::VfoB;
}

VfoName ReceiveVfo(const RigPicture& picture) {
  const bool onMemory = picture.selection == Selection::Mem || picture.selection == Selection::RxM;
  return onMemory ? VfoName::Mem : VfoOn(picture.vfoBand);
}

VfoName TransmitVfo(const RigPicture& picture) {
  // RxM and RxV split the sides: RxM receives on the memory and transmits on the VFO, RxV the
  // reverse. Otherwise both sides are the same.
  switch (picture.selection) {
    case Selection::RxM: return VfoOn(picture.vfoBand);
    case Selection::RxV: return VfoName::Mem;
    default: return ReceiveVfo(picture);
  }
}

VfoName Resolve(VfoWord word, const RigPicture& picture) {
  switch (word) {
    case VfoWord::VfoA: return VfoName::VfoA;
    case VfoWord::VfoB: return VfoName::VfoB;
    case VfoWord::Mem: return VfoName::Mem;
    case VfoWord::Vfo: return VfoOn(picture.vfoBand);
    case VfoWord::Current: return ReceiveVfo(picture);
    case VfoWord::Transmit: return TransmitVfo(picture);
  }
  return ReceiveVfo(picture);
}

}  // namespace keldra::rigctld
