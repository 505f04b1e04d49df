/*
 * Pins down the frequency conversions in both directions, from typed text to packed bytes and from
 * reply bytes to the corner text. The cases lean on the edges: missing or repeated points, texts
 * too short to fill the digits, values that rounding would change, and replies of unexpected
 * length. Expected values are written out by hand, so a change in cutting or byte order shows up
 * directly.
 */
#include "freqlist/frequency_text.h"

#include <gtest/gtest.h>

namespace freqlist {
namespace {

TEST(FrequencyText, TypedTextKeepsThreeDigitsBeforeAndFiveAfterThePoint) {
  struct Case {
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {"7", "007.00000"}, {"14.2", "014.20000"}, {"1234.5", "234.50000"}, {"28.123456", "028.12345"},
      {"", "000.00000"},  {".5", "000.50000"},   {"1.2.3", "1.2.30000"},  // the last point counts; the text
                                                                          // is not checked
  };
  for (const Case& c : cases) EXPECT_EQ(FrequencyTextFromTyped(c.typed), c.text) << c.typed;
}

TEST(FrequencyText, DigitsArePackedInPairsMostSignificantFirst) {
  EXPECT_EQ(DigitsOfFrequencyText("014.19500"), "01419500");
  // A stored text of another length still gives its first 3 and last 5.
  EXPECT_EQ(DigitsOfFrequencyText("14.195"), "14.4.195");
  // One character is both the first three and the last five, so it appears twice.
  EXPECT_EQ(DigitsOfFrequencyText("7"), "77");

  EXPECT_EQ(PackDigits("01419500"), (std::array<uint8_t, 4>{0x01, 0x41, 0x95, 0x00}));
  EXPECT_EQ(PackDigits("02999998"), (std::array<uint8_t, 4>{0x02, 0x99, 0x99, 0x98}));
  // Only the first pair exists; the other three bytes are filled with zero.
  EXPECT_EQ(PackDigits("77"), (std::array<uint8_t, 4>{0x77, 0x00, 0x00, 0x00}));
  // The pairs are "AB", ".C", "DE" and "FG"; none begins with a number, so each reads as 0.
  EXPECT_EQ(PackDigits("AB.CDEFG"), (std::array<uint8_t, 4>{0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(PackDigits("-1000000"), std::nullopt);  // no byte for -1
}

TEST(FrequencyText, TypedMegahertzAreCutToTenHertz) {
  EXPECT_EQ(DigitsOfFrequency(29.99998), "02999998");
  EXPECT_EQ(DigitsOfFrequency(14.2), "01420000");
  EXPECT_EQ(DigitsOfFrequency(7), "00700000");
  EXPECT_EQ(DigitsOfFrequency(0.6), "00060000");
  // Rounding to five decimals would give 1.23457; the cut keeps 1.23456.
  EXPECT_EQ(DigitsOfFrequency(1.2345678), "00123456");
  // Rounding here would carry all the way up to 22 MHz.
  EXPECT_EQ(DigitsOfFrequency(NumericValue("21.9999999")), "02199999");
}

TEST(FrequencyText, NumbersAreReadAsBasicReadsThem) {
  struct Case {
    const char* text;
    double value;
  };
  // "0x10" stops at the x and leaves 0, while "inf" and "nan" have no digits to start from.
  const Case cases[] = {
      {"14.2", 14.2}, {"  7", 7}, {"-3", -3}, {"+2.5", 2.5}, {"1.", 1},   {".5", 0.5},
      {"12abc", 12},  {"", 0},    {"abc", 0}, {".", 0},      {"1e1", 10}, {"1e", 1},
      {"2E-1", 0.2},  {"inf", 0}, {"nan", 0}, {"9e999", 0},  {"0x10", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
  EXPECT_EQ(WholeNumber("5"), 5);
  EXPECT_EQ(WholeNumber("4.6"), 5);
  EXPECT_EQ(WholeNumber("-2"), -2);
  EXPECT_EQ(WholeNumber(""), 0);
  // The value is held at the limit, which keeps the conversion to int defined.
  EXPECT_EQ(WholeNumber("1e99"), 1000000);
}

TEST(FrequencyText, TheReplyCarriesTheFrequencyBeforeItsLastByte) {
  // 14.195 00 MHz: received least significant pair first, the flags last.
  std::vector<uint8_t> five = {0x00, 0x95, 0x41, 0x01, 0x20};
  EXPECT_DOUBLE_EQ(FrequencyOfReply(five).value(), 14.195);
  std::vector<uint8_t> full(148, 0x00);
  // The last of 148 bytes has index 147, so the four frequency bytes stand at 146 down to 143,
  // most significant first.
  full[146] = 0x02;
  full[145] = 0x99;
  full[144] = 0x99;
  full[143] = 0x98;
  EXPECT_DOUBLE_EQ(FrequencyOfReply(full).value(), 29.99998);
  std::vector<uint8_t> status(22, 0x00);
  // In 22 bytes index 20 holds the top pair and 19 the next: 70 * 10000 / 100000 = 7.
  status[19] = 0x70;  // 07.000 00 MHz
  EXPECT_DOUBLE_EQ(FrequencyOfReply(status).value(), 7.0);
  // The bytes are valid decimal pairs, so the length alone can cause the refusal.
  for (size_t length : {0, 1, 4, 6, 21, 147, 149}) {
    EXPECT_EQ(FrequencyOfReply(std::vector<uint8_t>(length, 0x11)), std::nullopt) << length;
  }
}

TEST(FrequencyText, TheCornerShowsThreePlacesAndFiveDecimals) {
  EXPECT_EQ(CornerText(0), "  0.00000");
  EXPECT_EQ(CornerText(14.195), " 14.19500");
  EXPECT_EQ(CornerText(29.99998), " 29.99998");
  EXPECT_EQ(CornerText(999.99999), "999.99999");
}

}  // namespace
}  // namespace freqlist
