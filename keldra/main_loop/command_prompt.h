// The command prompt at the left end of row 25: "COMMAND >" or, while the
// transmitter is keyed, a blinking "<< TX CMD >>".
#pragma once

namespace keldra {

class Keldra;

void ShowCommandPrompt(Keldra& k);

}  // namespace keldra
