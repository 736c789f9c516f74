/*
 * Compares two quick conversions, text to number and number to text, with the shared helpers
 * numericValue and plainNumber over a list of awkward inputs. No expected values are written down:
 * the helpers are the reference, so a change in their rules must be followed here.
 */
#include "clock/cell_value.h"

#include "core/cell_text.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// The tick's quick reading must give what every other part reads from the same text.
TEST(CellValue, ReadsAndWritesAsTheSharedHelpersDo) {
  // Includes signs, spaces, full-width digits and an exponent. Sixteen nines lie above 2 to the
  // 53rd, where a double no longer holds each whole number.
  const char16_t* texts[] = {u"",
                             u"0",
                             u"1",
                             u"905",
                             u"0905",
                             u"09",
                             u"-300",
                             u"9.5",
                             u" 9",
                             u"9 05",
                             u"x",
                             u"１０",
                             u"2024030500",
                             u"999999999999999",
                             u"9999999999999999",
                             u"99999999999999999999",
                             u"-0",
                             u"1e3"};
  for (const char16_t* t : texts) {
    const QString text = QString::fromUtf16(t);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(cellValue(text), numericValue(text));
  }
  const double values[] = {0, 1, -3, 9.5, 905, 1e14, 1e15, 123456789012345.0, -1e300, 0.1};
  for (double v : values) {
    SCOPED_TRACE(v);
    EXPECT_EQ(cellNumberText(v), plainNumber(v));
  }
}

}  // namespace
}  // namespace vemra
