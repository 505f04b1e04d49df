// The clarifier readout: the status position the offset is measured from
// (ClarifierOffset of the radio record gives the offset), and its text. FrequencyDisplay
// writes them (WriteFreq, WriteClarifierOffset).
#pragma once

#include <cstdint>
#include <string>

namespace keldra {

class RadioStatus;

// What the clarified operating frequency is compared with: the working
// memory (31) while the radio receives on a memory, else the HAM VFO (41) or
// the GEN VFO (45).
int ClarifierBase(const RadioStatus& radio);

struct ClarifierReadout {
  std::string text;
  bool highlighted = false;  // the radio's limit
};

// "   0"; " +" and the offset in 4 columns and "0 Hz"; a negative offset in 5
// columns and "0 Hz"; at the limit "10k Limit" or "-10k Limit".
ClarifierReadout ClarifierReadoutOf(int32_t offset10Hz);

}  // namespace keldra
