// The option boxes with which the operator picks a clarifier state, the
// VFO/memory configuration, the FSK shift or the mode: a one-row pop-up at
// (40,22) with its choices, the current one shown over its place on black.
// Right and space step to the next choice, Left to the previous (both
// wrap), Home to the first, End to the last; Enter, Esc or the box's own
// function key close it. Every other key shows MessageCode 201 and the box
// stays.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "keldra/screen/key_input.h"
#include "keldra/screen/messages.h"
#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"

namespace keldra {

struct OptionChoice {
  int column;             // in the box's row, from 1
  std::string_view word;  // written over its place while it is current
};

struct OptionBoxLayout {
  std::string_view title;
  int rightEdge;
  std::string_view line;  // the choices as the row shows them
  std::span<const OptionChoice> choices;
  uint8_t ownScanCode;  // the function key that opened it
};

class OptionBox {
 public:
  OptionBox(Palette& palette, TextWindow& window, Popups& popups, KeyInput& keys, Messages& messages)
      : palette_(palette), window_(window), popups_(popups), keys_(keys), messages_(messages) {}

  // Runs the box from the current choice; onKey runs after every accepted
  // key that moves (or keeps) the choice, with the choice then current. The
  // last choice is returned.
  int Run(const OptionBoxLayout& box, int current, const std::function<void(int)>& onKey);

 private:
  Palette& palette_;
  TextWindow& window_;
  Popups& popups_;
  KeyInput& keys_;
  Messages& messages_;
};

}  // namespace keldra
