// The radio of the sessions and rigs of every program: the in-process FT-980
// simulator on a COM port of the machine, its transcript recorded from the
// first byte.
#pragma once

#include "ft980sim/sim_line.h"
#include "platform/machine.h"

namespace testing_session {

// Puts the simulator on COMn (1-4); the machine owns it, the test reads it
// through the pointer for as long as the machine stands.
ft980sim::SimLine* AttachRecordedRadio(platform::Machine& machine, int com);

// All 16 memory channels at once: channel n on first + (n - 1) x step (10 Hz
// units), in the mode, on the HAM dial.
void FillMemoryChannels(ft980sim::Ft980& radio, uint32_t first10Hz, uint32_t step10Hz,
                        ft980sim::Mode mode = ft980sim::Mode::Usb);

}  // namespace testing_session
