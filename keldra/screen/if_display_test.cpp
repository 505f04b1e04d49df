// The IF filter display drawn for the radio's mode, shift and width, on the
// simulated radio set through the exchange.
#include "keldra/screen/if_display.h"

#include <gtest/gtest.h>

#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using testing_session::CapturedKeldra;

class IfDisplayTest : public CapturedKeldra {
 protected:
  void Set(ModeCode mode, uint8_t shift, uint8_t width) {
    Exchange& x = rig.k->exchange;
    x.SendAndRead(ModeCommand(mode));
    x.SendAndRead(WithParam(CmdSetIfShift, shift));
    x.SendAndRead(WithParam(CmdSetIfWidth, width));
    x.SendAndRead(CmdReadStatus);
  }
  void Show() { rig.k->activeDisplays.ShowIfDisplay(); }
  // Screen row r from column 2, as the pictures give it.
  std::string Row(int r) { return testing_session::Trimmed(rig.screen().Text(2, r, 78)); }
};

TEST_F(IfDisplayTest, GoldenPictures) {
  struct Case {
    const char* golden;
    ModeCode mode;
    uint8_t shift, width, fskShift;
  };
  const Case cases[] = {
      {"if_display_usb_centred", ModeCode::Usb, 15, 127, 0},
      {"if_display_usb_shift_20_width_60", ModeCode::Usb, 20, 60, 0},
      {"if_display_cww_shift_18", ModeCode::Cww, 18, 127, 0},
      {"if_display_fsk_850", ModeCode::Fsk, 15, 127, IfFilters::kFsk850},
      {"if_display_usb_width_0", ModeCode::Usb, 15, 0, 0},
      {"if_display_usb_width_254", ModeCode::Usb, 15, 254, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Set(c.mode, c.shift, c.width);
    if (c.fskShift != 0) rig.k->exchange.SendAndRead(WithParam(CmdSetFskShift, c.fskShift));
    Show();
    rig.screen().ExpectGolden(c.golden);
  }
}

}  // namespace
}  // namespace keldra
