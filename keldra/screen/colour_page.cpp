/*
 * Fills one pop-up from top to bottom with colour samples, the box pairs and dial colours now in
 * use, and the adapter's values. Every sample sets its own pair on the shared window, so the plain
 * style is set again before each heading or block of ordinary text. The palette is only read.
 */
#include "keldra/screen/colour_page.h"

#include <string>

namespace keldra {

void ShowColourPage(Popups& popups, TextWindow& window, const Palette& palette) {
  popups.OpenPopup(1, 1, 33, 24, 'w', 'k', 2, "");
  auto plain = [&window] {
    window.NormalVideo();
    window.HighIntensity();
  };
  auto line = [&window](int row, std::string_view text) {
    window.GotoXY(1, row);
    window.Write(text);
  };

  plain();
  // The literal is split after \x19 because the b that follows would be read as another hex digit
  // of the escape.
  line(1,
       "\x19"
       "b thru w for Background Only\x19");

  struct Sample {
    char letter;
    std::string_view text;
  };
  static constexpr Sample kBackgrounds[] = {{'b', " b    blue"}, {'g', " g   green"}, {'c', " c    cyan"},
                                            {'r', " r     red"}, {'m', " m magenta"}, {'y', " y   brown"},
                                            {'w', " w   white"}, {'k', " k   black"}};
  // Three samples to a row, ten columns apart: i = 7 lands at column 11, row 4.
  for (int i = 0; i < 8; ++i) {
    window.GotoXY(1 + (i % 3) * 10, 2 + i / 3);
    window.SetColourPair('W', kBackgrounds[i].letter);
    window.Write(kBackgrounds[i].text);
  }

  plain();
  line(5, "Use any \x18\x18(b thru W)\x19\x19 for Text");

  static constexpr Sample kTexts[] = {{'K', "        grey"}, {'B', "   lite blue"}, {'G', "  lite green"},
                                      {'C', "   lite cyan"}, {'R', "    lite red"}, {'M', "  l. magenta"},
                                      {'Y', "      yellow"}, {'W', " brite white"}};
  for (int i = 0; i < 8; ++i) {
    window.SetColourPair(kTexts[i].letter, 'k');
    line(6 + i, std::string(1, kTexts[i].letter) + " \xDB\xDB\xDB" + std::string(kTexts[i].text));
  }

  plain();
  line(14, " ==\x19Present KELDRA Colors\x19==");

  // Box9 falls alone on row 18 at column 1; the rule written next starts at column 11 to fill the
  // rest of that row.
  for (int n = 0; n < 10; ++n) {
    const ColourPair& pair = palette.colours.box[n];
    window.GotoXY(1 + (n % 3) * 10, 15 + n / 3);
    window.SetColourPair(pair.text, pair.background);
    window.Write(" Box" + std::to_string(n) + "=" + pair.text + " " + pair.background);
  }
  plain();
  window.GotoXY(11, 18);
  window.Write("================");

  window.GotoXY(5, 19);
  // A dial colour is a text letter without a background, so it is shown on black.
  window.SetColourPair(palette.colours.hamDial, 'k');
  window.Write(std::string("HamDial=") + palette.colours.hamDial);
  window.GotoXY(18, 19);
  window.SetColourPair(palette.colours.genDial, 'k');
  window.Write(std::string("GenDial=") + palette.colours.genDial);

  plain();
  line(20, "GraphDriver: " + std::to_string(palette.adapter.adapter));
  line(21, "GraphMode:   " + std::to_string(palette.adapter.mode));
  line(22, palette.adapter.directWrite ? "Direct Screen" : "write to BIOS");
}

}  // namespace keldra
