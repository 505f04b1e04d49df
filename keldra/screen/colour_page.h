// The colour help page: the letters of the backgrounds and the texts, the
// present box pairs and dial colours, and the adapter found.
#pragma once

#include "keldra/screen/palette.h"
#include "keldra/screen/popups.h"
#include "keldra/screen/text_window.h"

namespace keldra {

// Opens its pop-up and leaves it open for the caller to close.
void ShowColourPage(Popups& popups, TextWindow& window, const Palette& palette);

}  // namespace keldra
