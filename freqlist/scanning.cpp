// X: 100 Hz steps up or down, one frame exchange each, until a key is
// pressed. The keyboard is looked at between steps only, so a key takes
// effect after the step in progress; it is taken and dropped.
#include "freqlist/freqlist.h"
#include "freqlist/prompts.h"

namespace freqlist {

void Freqlist::Scan() {
  const std::string direction = UpperCase(ReadLineAt(19, 50, "Scan [UP/ DOWN] ?"));
  ft980::CatCommand step;
  if (direction == "UP") {
    WriteAt(19, 50, "Hit any key to quit -");
    step = ft980::CmdStep100Up;
  } else if (direction == "DOWN") {
    WriteAt(19, 50, "Hit any key to quit -  ");
    step = ft980::CmdStep100Down;
  } else {
    GeneralRefusal();
    return;
  }
  while (!console_.KeyWaiting()) {
    if (!SendCommandFrame(step)) return;
  }
  console_.ReadKey();
}

}  // namespace freqlist
