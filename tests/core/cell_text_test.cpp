/*
 * Checks how cell text turns into numbers and truth values, and how numbers and text are written
 * back, trimmed and padded. A table of named cases drives the number reader through one
 * parameterised test; the other helpers are called directly with literal expectations. Inputs too
 * long to spell out are built as strings first, and the table borrows their buffers.
 */
#include "core/cell_text.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace vemra {
namespace {

struct NumericCase {
  const char* name;
  const char16_t* text;
  double value;
};

class NumericValue : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericValue, ReadsTheLeadingNumber) {
  // This comparison takes 0 and -0 as equal, so the sign of a zero result is left to the
  // plainNumber test, which reads the written text.
  EXPECT_DOUBLE_EQ(numericValue(QStringView(GetParam().text)), GetParam().value);
}

// Found by the numeric_text fuzz target: fractions too small for a double read as the
// largest double instead of as the nearest value (0, or a subnormal number).
const std::u16string kBelowTheSmallestDouble = u"0." + std::u16string(400, u'0') + u"1";
const std::u16string kNegativeBelowTheSmallestDouble = u"-0." + std::u16string(400, u'0') + u"1";
// The 1 stands at decimal place 321, which gives 1e-321: below the smallest normal double, about
// 2.2e-308, but still above the smallest subnormal, about 4.9e-324. With 400 zeros the value is
// 1e-401 and rounds to 0.
const std::u16string kSubnormal = u"0." + std::u16string(320, u'0') + u"1";

// Must stay below the three long strings: the rows keep only their c_str() pointers, and objects
// in one source file are initialised in order of definition.
const NumericCase kNumericCases[] = {
    {"LeadingSpace", u" 12", 12},
    {"SpaceInside", u"2 5", 25},
    {"Negative", u"-3", -3},
    {"SpacedSign", u"- 3", -3},
    {"PlusSign", u"+7", 7},
    {"Fraction", u"9.5", 9.5},
    {"PointFirst", u".5", 0.5},
    {"SecondPointEnds", u"1.2.3", 1.2},
    {"LeadingZero", u"05", 5},
    {"TrailingText", u"12abc", 12},
    {"Letters", u"abc", 0},
    {"Empty", u"", 0},
    {"OnlySpaces", u"   ", 0},
    {"SignAlone", u"-", 0},
    {"DoubleSign", u"--3", 0},
    {"NoExponent", u"1e3", 1},
    {"FullWidthDigit", u"９", 9},
    {"FullWidthNumber", u"１２", 12},
    {"FullWidthMinus", u"－３", -3},
    {"FullWidthSpaceInside", u"1　2", 12},
    {"NegativeZero", u"-0", 0},
    {"Huge", u"99999999999999999999", 1e20},
    {"BelowTheSmallestDouble", kBelowTheSmallestDouble.c_str(), 0},
    {"NegativeBelowTheSmallestDouble", kNegativeBelowTheSmallestDouble.c_str(), 0},
    {"Subnormal", kSubnormal.c_str(), 1e-321},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumericValue, ::testing::ValuesIn(kNumericCases), test::CaseName());

// 400 nines are about 1e400, past the largest double of about 1.8e308, where an ordinary
// conversion gives infinity.
TEST(NumericValue, StaysFiniteForHundredsOfDigits) {
  const QString digits(400, QLatin1Char('9'));
  EXPECT_TRUE(std::isfinite(numericValue(digits)));
  EXPECT_GT(numericValue(digits), 1e300);
  EXPECT_LT(numericValue(QLatin1Char('-') + digits), -1e300);
}

TEST(PlainNumber, WritesTheShortestDecimalWithoutExponent) {
  EXPECT_EQ(plainNumber(0), "0");
  EXPECT_EQ(plainNumber(9), "9");
  EXPECT_EQ(plainNumber(12), "12");
  EXPECT_EQ(plainNumber(9.5), "9.5");
  EXPECT_EQ(plainNumber(-3), "-3");
  EXPECT_EQ(plainNumber(1e20), "100000000000000000000");
  // Wherever along the way the sign is dropped, "-0" has to come out as "0".
  EXPECT_EQ(plainNumber(numericValue(u"-0")), "0");
}

// A number that is not negative gets a space in the place of the sign, so 3 and -1 both take two
// characters.
TEST(SignSpaced, PutsASpaceOrAMinusBeforeTheDigits) {
  EXPECT_EQ(signSpaced(0), " 0");
  EXPECT_EQ(signSpaced(3), " 3");
  EXPECT_EQ(signSpaced(32767), " 32767");
  EXPECT_EQ(signSpaced(-1), "-1");
}

TEST(TruthText, IgnoresLetterCaseAndReadsAnythingElseAsFalse) {
  for (const char16_t* t : {u"True", u"TRUE", u"true", u"tRuE"})
    EXPECT_TRUE(isTrueText(t)) << QString::fromUtf16(t).toStdString();
  // " True" is here because the text is compared without trimming it first.
  for (const char16_t* t : {u"False", u"FALSE", u"", u"1", u"yes", u" True"})
    EXPECT_FALSE(isTrueText(t)) << QString::fromUtf16(t).toStdString();
  EXPECT_EQ(truthText(true), "True");
  EXPECT_EQ(truthText(false), "False");
}

TEST(TrimSpaces, RemovesOnlyTheHalfWidthSpace) {
  EXPECT_EQ(trimSpaces(u"  a b  "), "a b");
  EXPECT_EQ(trimSpaces(u"   "), "");
  // QString::trimmed() would also strip U+3000, tabs and newlines, so it can't stand in for
  // trimSpaces.
  EXPECT_EQ(trimSpaces(u"\u3000名\u3000"), QString::fromUtf16(u"\u3000名\u3000"));
  EXPECT_EQ(trimSpaces(u"\tx\n"), QStringLiteral("\tx\n"));
}

TEST(FixedWidth, CountsCharactersNotUtf16Units) {
  EXPECT_EQ(fixedWidth(u"ab", 5), "ab   ");
  EXPECT_EQ(fixedWidth(u"abcdefgh", 5), "abcde");
  // A character outside the BMP is one character of the fifteen.
  const QString emoji = QString::fromUtf16(u"\U0001F600");
  // Each emoji takes two UTF-16 units. Counted in units, a width of 4 would be used up by the two
  // emoji; counted in characters, "ab" still fits.
  const QString fixed = fixedWidth(emoji + emoji + QStringLiteral("abc"), 4);
  EXPECT_EQ(codePointCount(fixed), 4);
  EXPECT_EQ(fixed, emoji + emoji + QStringLiteral("ab"));
}

}  // namespace
}  // namespace vemra
