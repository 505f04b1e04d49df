// The answer to \dump_state: the FT-980's capabilities in the lines a
// client reads when it opens (protocol version 1), one item a line:
// version, model, region, receive ranges, transmit ranges, tuning steps,
// filters, RIT, XIT and IF shift limits, announces, preamp and attenuator
// values, the six function, level and parameter masks, then the settings
// as key=value lines and "done". A client reads exactly these lines: one
// more or one fewer breaks its open.
#pragma once

#include <string>

namespace keldra::rigctld {

std::string DumpState();

}  // namespace keldra::rigctld
