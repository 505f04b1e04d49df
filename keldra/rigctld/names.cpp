/*
 * Translates between the radio's modes and VFOs and the words the protocol uses for them. The
 * lookups lean on order: kModeRows and kVfoNames are indexed by enum value, and ModeFor relies on
 * the wide filter standing first.
 */
#include "keldra/rigctld/names.h"

namespace keldra::rigctld {

namespace {
constexpr std::array<std::string_view, 3> kVfoNames = {"VFOA", "VFOB", "MEM"};
}  // namespace

const ModeRow& RowOf(ModeCode mode) {
  const auto code = static_cast<size_t>(mode);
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
    // Strictly less keeps the earlier, wide row on a tie: CW at 1500 Hz is 900 from both 2400 and
    // 600 and gives Cww, while 1499 gives Cwn.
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

std::optional<VfoName> ParseVfoName(std::string_view name) {
  for (size_t i = 0; i < kVfoNames.size(); ++i) {
    if (kVfoNames[i] == name) return static_cast<VfoName>(i);
  }
  return std::nullopt;
}

VfoName VfoOn(VfoBand band) {
  return band == VfoBand::Ham ? VfoName::VfoA : VfoName::VfoB;
}

}  // namespace keldra::rigctld
