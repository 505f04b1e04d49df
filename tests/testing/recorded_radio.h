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

}  // namespace testing_session
