// The line and field rules of the statement readers.
#include "keldra/store/statement_line.h"

#include <gtest/gtest.h>

#include <string>

namespace keldra {
namespace {

TEST(StatementLine, TwoCopiesAndTheClassOfALine) {
  StatementLine line("hamdial=b Box4=Y b");
  EXPECT_EQ(line.asRead, "hamdial=b Box4=Y b");
  EXPECT_EQ(line.upper, "HAMDIAL=B BOX4=Y B");
  EXPECT_EQ(StatementLine("").lineClass(), LineClass::Empty);
  EXPECT_EQ(StatementLine("* BELL=NO").lineClass(), LineClass::Comment);
  // The star counts only in the very first column; a blank before it makes the line a statement.
  EXPECT_EQ(StatementLine(" * BELL=NO").lineClass(), LineClass::Statement);
  // Only ASCII letters change case.
  EXPECT_EQ(UpperCaseAscii("a\x84z{}"), "A\x84Z{}");
  // "Box4=Y b" starts at 10 and is 8 long, so the blank before it stays in both copies.
  line.Remove(10, 8);
  EXPECT_EQ(line.asRead, "hamdial=b ");
  EXPECT_EQ(line.upper, "HAMDIAL=B ");
}

TEST(StatementLine, ALongLineIsCutAt255) {
  // Ten characters and 290 blanks put BELL=NO at position 300, past the cut at 255.
  StatementLine line("KEYNUM=YES" + std::string(290, ' ') + "BELL=NO");
  EXPECT_EQ(line.asRead.size(), kMaxStatementLine);
  EXPECT_FALSE(line.Contains("BELL=NO"));
}

TEST(StatementLine, FieldsAreFixedWidthCutByTheEndOfTheLine) {
  const std::string text = "PORTTIME=6 MONO=YES";
  // A field does not stop at a blank: three characters from the 6 reach into MONO, and the
  // resulting "6M" is no integer to ParseInteger.
  EXPECT_EQ(FieldAfter(text, 0, "PORTTIME=", 3), "6 M");
  EXPECT_EQ(WithoutBlanks(FieldAfter(text, 0, "PORTTIME=", 3)), "6M");
  // The key ends exactly where the text does, so nothing is left to take.
  EXPECT_EQ(FieldAfter("COMM=", 0, "COMM=", 1), "");
  EXPECT_EQ(FieldAfter("TIMEFREQ=05", 0, "TIMEFREQ=", 7), "05");
}

TEST(StatementLine, Numbers) {
  // Outer blanks are trimmed, but those inside, as in "1 2" or "- 6", stay and make the field
  // invalid.
  struct Case {
    const char* text;
    std::optional<int> value;
  } const integers[] = {{"6", 6},     {"  12", 12},         {"-6", -6},
                        {"+3", 3},    {"6M", std::nullopt}, {"", {}},
                        {"-", {}},    {"12 ", 12},          {"1.5", std::nullopt},
                        {"300", 300}, {" 7 ", 7},           {"1 2", std::nullopt},
                        {"- 6", {}},  {"   ", {}}};
  for (const Case& c : integers) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;

  struct DecimalCase {
    const char* text;
    std::optional<double> value;
  } const decimals[] = {{"5", 5.0},  {"-6", -6.0},  {"+3", 3.0},    {"5.5", 5.5}, {"5.75", 5.75},
                        {".5", 0.5}, {"-5.", -5.0}, {"5.5.", {}},   {"5X", {}},   {"--5", {}},
                        {"", {}},    {"6   ", 6.0}, {" -6 ", -6.0}, {"5 .5", {}}};
  for (const DecimalCase& c : decimals) {
    const std::optional<double> parsed = ParseDecimal(c.text);
    // ASSERT leaves the test on a mismatch, so the expected value is not dereferenced below when
    // it is empty.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (parsed) {
      // Fractions are summed from rounded tenths, so the comparison allows a few units in the last
      // place.
      EXPECT_DOUBLE_EQ(*parsed, *c.value) << c.text;
    }
  }

  EXPECT_TRUE(IsFreqText("1425000"));
  EXPECT_FALSE(IsFreqText("142500"));
  EXPECT_FALSE(IsFreqText("14250000"));
  // Seven characters long, so it is the point that fails it, not the length.
  EXPECT_FALSE(IsFreqText("14.2500"));
}

}  // namespace
}  // namespace keldra
