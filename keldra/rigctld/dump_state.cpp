#include "keldra/rigctld/dump_state.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "ft980/cat.h"
#include "keldra/rigctld/names.h"

namespace keldra::rigctld {

namespace {

constexpr int kProtocolVersion = 1;
constexpr int kNetModel = 2;
constexpr int kItuRegion = 0;
constexpr uint32_t kVfos = 0x1 | 0x2 | 0x10000000;  // VFOA, VFOB, MEM
constexpr uint32_t kAntenna1 = 0x1;
constexpr int kMaxRitHz = kClarifierLimit10Hz * 10;
// The clarifier also works on transmit, and the IF shift has its keys,
// but the protocol serves neither: their limits read 0.
constexpr int kMaxXitHz = 0;
constexpr int kMaxIfShiftHz = 0;

struct Band {
  int64_t lowHz;
  int64_t highHz;
};

// General coverage receive.
constexpr Band kReceive{int64_t{ft980::kLowestReceive10Hz} * 10, int64_t{ft980::kHighestReceive10Hz} * 10};

// The amateur bands the radio transmits on.
constexpr std::array<Band, 9> kTransmitBands = {{
    {1800000, 2000000},
    {3500000, 4000000},
    {7000000, 7300000},
    {10100000, 10150000},
    {14000000, 14350000},
    {18068000, 18168000},
    {21000000, 21450000},
    {24890000, 24990000},
    {28000000, 29700000},
}};

// Power in mW: 100 W on SSB, CW, FSK and FM, 25 W of carrier on AM.
struct TransmitPower {
  uint32_t modes;
  int lowMw;
  int highMw;
};
constexpr std::array<TransmitPower, 2> kPowers = {{
    {kAllModes & ~kModeAm, 5000, 100000},
    {kModeAm, 5000, 25000},
}};

constexpr std::array<int, 4> kTuningStepsHz = {10, 100, 1000, 5000};

std::string Hex(uint32_t value) {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return "0x" + digits;
}

std::string RangeLine(Band band, uint32_t modes, int lowMw, int highMw) {
  return std::to_string(band.lowHz) + " " + std::to_string(band.highHz) + " " + Hex(modes) + " " +
         std::to_string(lowMw) + " " + std::to_string(highMw) + " " + Hex(kVfos) + " " + Hex(kAntenna1) +
         "\n";
}

// The settings of protocol 1. The radio keys itself (PTT through the
// protocol); a VFO word may address the frequency and the mode of any side
// (0x1 | 0x2), so a client reads the other VFO without switching. A command
// may take several exchanges (a clarifier offset is rebuilt in 100 Hz
// steps, up to about five seconds at 4800 baud); the client adds 500 ms.
constexpr std::string_view kSettings[] = {
    "vfo_ops=0x0",    "ptt_type=0x1",   "targetable_vfo=0x3", "has_set_vfo=1",
    "has_get_vfo=1",  "has_set_freq=1", "has_get_freq=1",     "has_set_conf=0",
    "has_get_conf=0", "has_power2mW=0", "has_mW2power=0",     "timeout=6000",
};

constexpr std::string_view kRangesEnd = "0 0 0 0 0 0 0\n";
constexpr std::string_view kListEnd = "0 0\n";

}  // namespace

std::string DumpState() {
  std::string text;
  text += std::to_string(kProtocolVersion) + "\n";
  text += std::to_string(kNetModel) + "\n";
  text += std::to_string(kItuRegion) + "\n";

  text += RangeLine(kReceive, kAllModes, -1, -1);
  text += kRangesEnd;
  for (const Band& band : kTransmitBands) {
    for (const TransmitPower& power : kPowers)
      text += RangeLine(band, power.modes, power.lowMw, power.highMw);
  }
  text += kRangesEnd;

  for (int step : kTuningStepsHz) text += Hex(kAllModes) + " " + std::to_string(step) + "\n";
  text += kListEnd;
  // A mode's first filter is its normal one.
  for (const ModeRow& row : kModeRows) text += Hex(row.bit) + " " + std::to_string(row.passbandHz) + "\n";
  text += kListEnd;

  text += std::to_string(kMaxRitHz) + "\n";
  text += std::to_string(kMaxXitHz) + "\n";
  text += std::to_string(kMaxIfShiftHz) + "\n";
  text += "0\n";  // announces
  text += "\n";   // preamp values: none
  text += "\n";   // attenuator values: none
  // Functions, levels and parameters, got and set: none.
  for (int mask = 0; mask < 6; ++mask) text += "0x0\n";
  for (std::string_view setting : kSettings) text += std::string(setting) + "\n";
  text += "done\n";
  return text;
}

}  // namespace keldra::rigctld
