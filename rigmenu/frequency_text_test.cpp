/*
 * Checks the path from a typed answer through its eight digits to the bytes of the frame, and the
 * MHz text shown for a station.
 */
#include "rigmenu/frequency_text.h"

#include <gtest/gtest.h>

#include "rigmenu/frames.h"

namespace rigmenu {
namespace {

TEST(FrequencyText, AnswersInKhzAreAcceptedAsDigitsOnly) {
  struct Case {
    const char* answer;
    const char* digits;  // null: refused
  };
  // The refused lengths lie on both sides of the accepted ones: 2, 6, 7 and 9 digits.
  const Case cases[] = {
      {"500", "00050000"},   {"9720", "00972000"},
      {"15375", "01537500"}, {"01537500", "01537500"},  // the radio's own 10 Hz form
      {"", nullptr},         {"5", nullptr},
      {"50", nullptr},       {"150000", nullptr},
      {"1537500", nullptr},  {"153750000", nullptr},
      {"12a45", nullptr},    {"15.37", nullptr},
      {"-500", nullptr},     {"1537 ", nullptr},
      {"ABCDE", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::optional<std::string> digits = FrequencyDigits(c.answer);
    if (c.digits == nullptr) {
      EXPECT_FALSE(digits.has_value()) << *digits;
    } else {
      // A wrongly refused answer shows up as "refused" in the failure message, and an empty
      // optional is not dereferenced.
      EXPECT_EQ(digits.value_or("refused"), c.digits);
    }
  }
}

// Each pair of digits is one BCD byte, least significant first on the wire.
TEST(FrequencyText, DigitsBecomeTheSetFrequencyFrame) {
  EXPECT_EQ(FrequencyFrame("01537500"), (Frame{0x00, 0x75, 0x53, 0x01, 8}));
  EXPECT_EQ(FrequencyFrame("00050000"), (Frame{0, 0, 5, 0, 8}));
  // The pairs 00 97 20 00 go out reversed; 0x20 is 32 and 0x97 is 151.
  EXPECT_EQ(FrequencyFrame("00972000"), (Frame{0, 32, 151, 0, 8}));
  EXPECT_EQ(FrequencyFrame("00077000"), (Frame{0, 112, 7, 0, 8}));
}

TEST(FrequencyText, MegahertzHasTwoDigitsBeforeThePoint) {
  EXPECT_EQ(MegahertzText("9720"), " 9.720");
  // Below 1 MHz the whole part is still printed, as a zero padded to two columns.
  EXPECT_EQ(MegahertzText("770"), " 0.770");
  EXPECT_EQ(MegahertzText("15375"), "15.375");
}

}  // namespace
}  // namespace rigmenu
