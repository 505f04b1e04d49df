/*
 * Checks how colour letters become attribute bytes, how monochrome replaces them with fixed
 * values, and what the colour help page shows. Most tests put a known byte in the window's
 * textAttr, call one operation and compare the whole byte, so a change to the wrong nibble is
 * caught as well. The rig fixtures supply a started colour or monochrome screen; the plain letter
 * test needs none.
 */
#include "keldra/screen/colour_page.h"
#include "tests/testing/keldra_rig.h"

namespace keldra {
namespace {

using namespace testing_session;

using ColourTest = ColourScreen;
using MonoColourTest = MonoScreen;

TEST(ColourLetters, NameTheEightColoursInBothCases) {
  const std::string_view letters = "kbgcrmyw";
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ColourOfLetter(letters[i]), i);
    // In ASCII an upper-case letter is 32 below its lower-case one.
    EXPECT_EQ(ColourOfLetter(static_cast<char>(letters[i] - 32)), i);
  }
  // The code is printed as a number because a blank or control character would not be readable in
  // the message.
  for (char c : std::string_view("xaZ 0\x01", 6)) EXPECT_EQ(ColourOfLetter(c), -1) << int(c);
  EXPECT_EQ(ColourOfLetter('\0'), -1);
}

TEST_F(ColourTest, TextAndBackgroundLetters) {
  struct Case {
    uint8_t before;
    bool text;
    char letter;
    uint8_t after;
  };
  // Each change must leave the other nibble alone. 0x9F with text 'k' keeps background 9 and loses
  // intensity, giving 0x90; 0x8F with background 'r' loses the blink bit, giving 0x4F. The unknown
  // letters 'x' and '?' leave 0x1E untouched.
  const Case cases[] = {
      {0x17, true, 'Y', 0x1E}, {0x07, false, 'B', 0x97}, {0x9F, true, 'k', 0x90}, {0x8F, false, 'r', 0x4F},
      {0x1E, true, 'x', 0x1E}, {0x1E, false, '?', 0x1E}, {0x70, true, 'W', 0x7F}, {0x0C, false, 'w', 0x7C},
  };
  for (const Case& c : cases) {
    rig.k->window.textAttr = c.before;
    if (c.text)
      rig.k->window.SetTextLetter(c.letter);
    else
      rig.k->window.SetBackgroundLetter(c.letter);
    EXPECT_EQ(rig.k->window.textAttr, c.after)
        << std::hex << int(c.before) << (c.text ? " text " : " background ") << c.letter;
  }
}

TEST_F(ColourTest, BoxColoursFollowTheTable) {
  const uint8_t expected[10] = {0x6F, 0x07, 0x60, 0x3F, 0x1E, 0x30, 0x20, 0x69, 0x0E, 0x0A};
  for (int n = 0; n < 10; ++n) {
    // With every bit set beforehand, a nibble that was not replaced would show.
    rig.k->window.textAttr = 0xFF;
    rig.k->window.SetBoxColours(n);
    EXPECT_EQ(rig.k->window.textAttr, expected[n]) << "Box" << n;
  }
  // Numbers outside the table must fall back to 0x0F and not index it.
  for (int n : {10, 11, 100, 255, -1}) {
    rig.k->window.textAttr = 0x00;
    rig.k->window.SetBoxColours(n);
    EXPECT_EQ(rig.k->window.textAttr, 0x0F) << n;
  }
}

TEST_F(MonoColourTest, MonochromeFallsBackToFixedAttributes) {
  EXPECT_FALSE(rig.k->palette.IsColour());
  EXPECT_EQ(rig.k->palette.adapter.adapter, 7);
  EXPECT_EQ(rig.k->palette.adapter.videoSegment, 0xB000);
  // Valid and invalid numbers give the same result here, as monochrome does not use the pairs.
  for (int n : {0, 4, 9, 255}) {
    rig.k->window.textAttr = 0x00;
    rig.k->window.SetBoxColours(n);
    EXPECT_EQ(rig.k->window.textAttr, 0x0F) << n;
  }
  rig.k->window.textAttr = 0x00;
  rig.k->window.SetColourPair('Y', 'b');
  EXPECT_EQ(rig.k->window.textAttr, 0x07);
  rig.k->window.textAttr = 0x0F;
  rig.k->window.ReverseVideo();
  EXPECT_EQ(rig.k->window.textAttr, 0x70);
  rig.k->window.SetHighlight(false);
  // Without colour, highlighting off means normal video and on means reverse video, so the hiColor
  // and txColor letters play no part.
  EXPECT_EQ(rig.k->window.textAttr, 0x07);
  rig.k->window.SetHighlight(true);
  EXPECT_EQ(rig.k->window.textAttr, 0x70);
}

TEST_F(ColourTest, ReverseVideoSwapsTextAndBackground) {
  struct Case {
    uint8_t before, after;
  };
  // In 0x8F the blink bit turns into intensity and the old intensity is dropped, giving 0x78; 0xF1
  // gives 0x1F.
  for (Case c : {Case{0x1E, 0x61}, Case{0x8F, 0x78}, Case{0x07, 0x70}, Case{0x70, 0x07}, Case{0xF1, 0x1F}}) {
    rig.k->window.textAttr = c.before;
    rig.k->window.ReverseVideo();
    EXPECT_EQ(rig.k->window.textAttr, c.after) << std::hex << int(c.before);
  }
}

TEST_F(ColourTest, IntensityBlinkHighlightAndNormal) {
  rig.k->window.textAttr = 0x17;
  rig.k->window.HighIntensity();
  EXPECT_EQ(rig.k->window.textAttr, 0x1F);
  rig.k->window.LowIntensity();
  EXPECT_EQ(rig.k->window.textAttr, 0x17);
  rig.k->window.SetBlink(true);
  EXPECT_EQ(rig.k->window.textAttr, 0x97);
  rig.k->window.SetBlink(false);
  EXPECT_EQ(rig.k->window.textAttr, 0x17);
  rig.k->palette.blinkDisabled = true;
  // With blinking disabled the request is ignored and 0x17 stays.
  rig.k->window.SetBlink(true);
  EXPECT_EQ(rig.k->window.textAttr, 0x17);
  rig.k->window.SetHighlight(true);  // HICOLOR R
  // 'R' is 4 plus intensity 8, so the text nibble becomes C while the blue background stays.
  EXPECT_EQ(rig.k->window.textAttr, 0x1C);
  rig.k->window.SetHighlight(false);  // TXCOLOR Y
  EXPECT_EQ(rig.k->window.textAttr, 0x1E);
  rig.k->window.NormalVideo();
  EXPECT_EQ(rig.k->window.textAttr, 0x07);
}

TEST_F(ColourTest, StartAndDefaults) {
  EXPECT_TRUE(rig.k->palette.IsColour());
  EXPECT_EQ(rig.k->palette.adapter.adapter, 9);
  EXPECT_EQ(rig.k->palette.adapter.videoSegment, 0xB800);
  EXPECT_FALSE(rig.k->palette.adapter.snow);
  EXPECT_EQ(rig.k->palette.adapter.cursorBottom, 12);
  // Values unlike the defaults, so the checks below can only pass if they were overwritten.
  rig.k->palette.colours.box[3] = {'r', 'g'};
  rig.k->palette.colours.hamDial = 'k';
  // Clears both marks first, so finding them pending later proves that loading the defaults set
  // them.
  rig.k->redraw.Done(Redraw::FrequencyArea);
  rig.k->redraw.Done(Redraw::Clock);
  rig.k->palette.LoadDefaultColours();
  EXPECT_EQ(rig.k->palette.colours.box[3].text, 'W');
  EXPECT_EQ(rig.k->palette.colours.box[3].background, 'c');
  EXPECT_EQ(rig.k->palette.colours.hamDial, 'C');
  EXPECT_EQ(rig.k->palette.colours.genDial, 'y');
  EXPECT_TRUE(rig.k->redraw.Pending(Redraw::FrequencyArea));
  EXPECT_TRUE(rig.k->redraw.Pending(Redraw::Clock));
}

TEST_F(ColourTest, ColourPageGolden) {
  // Changes one pair from its default to show that the page reads the palette as it is now.
  rig.k->palette.colours.box[7] = {'M', 'b'};
  ShowColourPage(rig.k->popups, rig.k->window, rig.k->palette);
  rig.screen().ExpectGolden("colour_page");
  EXPECT_EQ(rig.Attr(2, 2), 0x0F);
  // The frame shifts screen positions by one: the sample starts at column 1, row 2 of the window
  // with a blank, so its letter is at 3, 3.
  EXPECT_EQ(rig.Attr(3, 3), 0x1F);    // b sample
  EXPECT_EQ(rig.Attr(13, 5), 0x0F);   // k sample
  EXPECT_EQ(rig.Attr(2, 7), 0x08);    // K row
  EXPECT_EQ(rig.Attr(10, 14), 0x0F);  // W row
  EXPECT_EQ(rig.Attr(2, 16), 0x6F);   // Box0
  EXPECT_EQ(rig.Attr(19, 18), 0x1D);  // Box7 in its own colours
  EXPECT_EQ(rig.Attr(12, 19), 0x0F);  // the rule after Box9
  EXPECT_EQ(rig.Attr(6, 20), 0x0B);   // HamDial
  EXPECT_EQ(rig.Attr(19, 20), 0x06);  // GenDial
  // The sum counts the page's pop-up whichever size it was opened as; the page leaves it open, so
  // closing it is the test's job.
  EXPECT_EQ(rig.k->popups.OpenLargePopups() + rig.k->popups.OpenSmallPopups(), 1);
  rig.k->popups.ClosePopup();
  EXPECT_EQ(rig.Text(1, 1, 33), std::string(33, ' '));
}

}  // namespace
}  // namespace keldra
