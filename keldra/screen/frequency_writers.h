// The numbers behind the frequency readouts: the clarifier offset, the
// status position it is measured from, and its text. FrequencyDisplay
// writes them (WriteFreq, WriteClarifierOffset).
#pragma once

#include <cstdint>
#include <string>

namespace keldra {

class RadioStatus;

// The frequency at status position p minus the one at q, in 10 Hz units.
int32_t ClarifierOffset(const RadioStatus& radio, int p, int q);

// What the clarified operating frequency is compared with: the working
// memory (31) while the radio receives on a memory, else the HAM VFO (41) or
// the GEN VFO (45).
int ClarifierBase(const RadioStatus& radio);

// The radio's clarifier reaches 10 kHz either way.
inline constexpr int32_t kClarifierLimit10Hz = 1000;

struct ClarifierReadout {
  std::string text;
  bool highlighted = false;  // the radio's limit
};

// "   0"; " +" and the offset in 4 columns and "0 Hz"; a negative offset in 5
// columns and "0 Hz"; at the limit "10k Limit" or "-10k Limit".
ClarifierReadout ClarifierReadoutOf(int32_t offset10Hz);

}  // namespace keldra
