// Keying in the operating frequency digit by digit, in place: the seven
// digits from tens of MHz to 10 Hz (the hundreds of MHz are never
// editable), on the frequency line, or in a framed window above the big
// digits. The digits go to the radio when the last is typed or with Enter;
// Esc leaves them.
#pragma once

#include <optional>

#include "keldra/link/frequency_text.h"
#include "platform/machine.h"

namespace keldra {

class ClockDisplay;
class FrequencyDisplay;
class Frequency;
class Notices;
class Palette;
class Popups;
class RadioStatus;
class Sound;
class TextWindow;

class FrequencyEntry {
 public:
  FrequencyEntry(platform::Machine& machine, RadioStatus& radio, Palette& palette, Sound& sound,
                 TextWindow& window, Popups& popups, ClockDisplay& clock, FrequencyDisplay& frequencyDisplay,
                 Notices& notices, Frequency& frequency)
      : machine_(machine),
        radio_(radio),
        palette_(palette),
        sound_(sound),
        window_(window),
        popups_(popups),
        clock_(clock),
        frequencyDisplay_(frequencyDisplay),
        notices_(notices),
        frequency_(frequency) {}

  // The frequency the radio then reports; none when nothing was keyed in
  // (on a memory channel).
  std::optional<Bcd4Freq> KeyInFrequency();

 private:
  platform::Machine& machine_;
  RadioStatus& radio_;
  Palette& palette_;
  Sound& sound_;
  TextWindow& window_;
  Popups& popups_;
  ClockDisplay& clock_;
  FrequencyDisplay& frequencyDisplay_;
  Notices& notices_;
  Frequency& frequency_;
};

}  // namespace keldra
