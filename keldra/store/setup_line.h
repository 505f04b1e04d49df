// The radio's present setup as one line of statements, the form in which
// the construct utility appends a menu entry and the notepad logs the
// radio: FREQ=1425000 VFO=HAM CONTROL=VFO MODE=USB, with FSK=, IFSHIFT=,
// IFWIDTH= and CHANNEL= where they say something. Read back through the
// menu entry statements, it sets the radio to the same setup.
#pragma once

#include <string>

namespace keldra {

class Exchange;
class RadioStatus;

// The text for an IF shift position (0-30, 15 centred) in Hz: "-0500" for
// position 10; empty at the centre.
std::string IfShiftText(int position);
// The text for an IF width position (0-254, 127 centred) in per cent of
// the scale: "-018" for position 150; empty at the centre.
std::string IfWidthText(int position);

// One line, or two with CR LF between when CHANNEL= would make it longer
// than 68 characters.
std::string BuildSetupLine(const RadioStatus& radio);

// The line for the radio as it is now. The VFO's kind and frequencies stand
// only in the full status, which a short reply (HAM/GEN, a menu entry)
// leaves as it was: while the program holds control, the status is read
// first.
std::string ReadSetupLine(Exchange& exchange, RadioStatus& radio);

}  // namespace keldra
