/*
 * Tests the number writers, the number readers and the CP932 conversion. FileNumber drops the zero
 * before the point, PrintNumber puts a blank in the sign place of values not below zero, and
 * PlainNumber keeps the zero. All three show at most 15 significant digits and switch to E
 * notation for large or small values, as 0.00001 and 1e15 show. ParseNumber takes a whole string
 * or nothing, while LeadingNumber reads only a leading number.
 */
#include <gtest/gtest.h>

#include "io/ShiftJis.h"
#include "model/NumberText.h"

namespace vt {
namespace {

TEST(NumberText, Forms) {
  struct Case { double value; const char* file; const char* print; const char* plain; };
  // 0.1 + 0.2 is not exactly 0.3 as a double, yet it writes as ".3", because only 15 significant
  // digits are shown.
  const Case cases[] = {
      {0, "0", " 0", "0"},
      {0.5, ".5", " .5", "0.5"},
      {-0.25, "-.25", "-.25", "-0.25"},
      {3, "3", " 3", "3"},
      {-2, "-2", "-2", "-2"},
      {10, "10", " 10", "10"},
      {1.5, "1.5", " 1.5", "1.5"},
      {1.2e-7, "1.2E-07", " 1.2E-07", "1.2E-07"},
      {0.0001, ".0001", " .0001", "0.0001"},
      {0.00001, "1E-05", " 1E-05", "1E-05"},
      {1e15, "1E+15", " 1E+15", "1E+15"},
      {123456789012345, "123456789012345", " 123456789012345", "123456789012345"},
      {1.0 / 3, ".333333333333333", " .333333333333333", "0.333333333333333"},
      {2.0 / 3, ".666666666666667", " .666666666666667", "0.666666666666667"},
      {-2147483633, "-2147483633", "-2147483633", "-2147483633"},
      {0.1 + 0.2, ".3", " .3", "0.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNumber(c.value), c.file) << c.value;
    EXPECT_EQ(PrintNumber(c.value), c.print) << c.value;
    EXPECT_EQ(PlainNumber(c.value), c.plain) << c.value;
  }
  // A float passed with a second argument of 7 still prints as " 9.5", with the sign blank.
  EXPECT_EQ(PrintNumber(9.5f, 7), " 9.5");
}

TEST(NumberText, ParseAcceptsWhatTheWriterWritesAndRejectsJunk) {
  // Each value must read back to the same double whether it was written with the default form or
  // with 15 digits.
  for (double v : {0.0, 0.5, -0.25, 1.2e-7, 1e15, 1234.5678, -2147483633.0})
    EXPECT_EQ(ParseNumber(FileNumber(v)), ParseNumber(FileNumber(v, 15))) << v;
  EXPECT_EQ(ParseNumber(".5"), 0.5);
  EXPECT_EQ(ParseNumber("-.25"), -0.25);
  EXPECT_EQ(ParseNumber(" 12 "), 12);
  EXPECT_EQ(ParseNumber("+3"), 3);
  // A value beyond the double range is refused rather than read as infinity, and trailing junk is
  // refused too.
  EXPECT_EQ(ParseNumber("1E+400"), std::nullopt);
  EXPECT_EQ(ParseNumber("abc"), std::nullopt);
  EXPECT_EQ(ParseNumber("1.5x"), std::nullopt);
  EXPECT_EQ(ParseNumber(""), std::nullopt);
}

TEST(NumberText, LeadingNumber) {
  // LeadingNumber reads the longest number at the front and gives 0 when there is none. In "2Ex"
  // the exponent has no digits, so only 2 is read.
  EXPECT_EQ(LeadingNumber("12abc"), 12);
  EXPECT_EQ(LeadingNumber("  -3.5 deg"), -3.5);
  EXPECT_EQ(LeadingNumber("abc"), 0);
  EXPECT_EQ(LeadingNumber("2E3x"), 2000);
  EXPECT_EQ(LeadingNumber("2Ex"), 2);
}

TEST(ShiftJis, RoundTripsTheTextsWeUse) {
  // The samples mix full-width and half-width katakana, kanji and symbols, and each must come back
  // byte for byte.
  for (const char* text : {"～ ① － ｽﾞｰﾑ ∠ Δ", "交点（２直線）", "円1の半径", "plain ascii"}) {
    const auto sjis = Utf8ToCp932(text);
    ASSERT_TRUE(sjis.has_value()) << text;
    EXPECT_EQ(Cp932ToUtf8(*sjis), std::string(text));
  }
  EXPECT_EQ(Utf8ToCp932("\xF0\x9F\x98\x80"), std::nullopt);  // an emoji has no code in 932
  EXPECT_EQ(Cp932ToUtf8("\x81"), std::nullopt);              // a truncated double-byte code
}

}  // namespace
}  // namespace vt
