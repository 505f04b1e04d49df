// The band plan's settings as KELDRA.CFG and the menu files give them: the
// printable form of the band-scale pointer and the tabs that SETTAB sets
// band by band. The band plan reads them; a band without tabs of its own
// keeps its band edges, and TABSRESET=YES takes every band back to them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "keldra/radio/frequency_text.h"

namespace keldra {

// The band names of SETTAB, in the order of the band table.
inline constexpr std::array<std::string_view, 13> kSetTabBands = {
    "160", "80", "40", "30", "20", "17", "15", "12", "10A", "10B", "10C", "10D", "GEN"};

// The index of a band name in kSetTabBands.
constexpr std::optional<size_t> SetTabBandIndex(std::string_view name) {
  for (size_t i = 0; i < kSetTabBands.size(); ++i) {
    if (kSetTabBands[i] == name) return i;
  }
  return std::nullopt;
}

struct BandTabSetting {
  bool set = false;  // false: the band edges
  Bcd4Freq upper{};
  Bcd4Freq lower{};
};

struct BandSettings {
  bool printKnob = false;  // PRINTKNOB=YES
  std::array<BandTabSetting, kSetTabBands.size()> tabs{};
  // Raised whenever the tabs change; the band plan takes them and clears it.
  bool tabsChanged = false;
};

}  // namespace keldra
