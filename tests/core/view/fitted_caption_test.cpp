#include "core/view/fitted_caption.h"
#include "core/view/fonts.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// A countdown label: 1692 x 372 twips, "ＭＳ Ｐゴシック" 22.2 bold italic.
const QSize kBox(113, 25);
QFont countdownFont() { return layoutFont({u"ＭＳ Ｐゴシック", 22.2, true, true}, {}); }

// A caption fitted for one font, box and ratio, asked for again with another: it is
// fitted anew, as a fresh fit gives, and a new caption shown there repaints the whole
// box; with the same ones, only the digit that changed.
TEST(FittedCaption, IsFittedAnewWhenTheFontTheBoxOrTheRatioChanges) {
  struct Case {
    const char* name;
    QFont font;
    QSize box;
    qreal ratio;
    bool same;  // the font, box and ratio of the first fit
  };
  QFont plain = countdownFont();
  plain.setItalic(false);
  const Case kCases[] = {
      {"Same", countdownFont(), kBox, 1.0, true},
      {"OtherFont", plain, kBox, 1.0, false},
      {"OtherBox", countdownFont(), QSize(80, 25), 1.0, false},
      {"OtherRatio", countdownFont(), kBox, 2.0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FittedCaption caption(TextAlign::Centre);
    caption.setText(QStringLiteral("0:56:59"));
    caption.fitted(countdownFont(), kBox, 1.0);

    const FittedText f = caption.fitted(c.font, c.box, c.ratio);
    const FittedText fresh =
        fitText(QStringLiteral("0:56:59"), c.font, c.box, TextAlign::Centre, c.ratio);
    EXPECT_EQ(f.font.stretch(), fresh.font.stretch());
    EXPECT_EQ(f.font.pointSizeF(), fresh.font.pointSizeF());
    EXPECT_EQ(f.origin, fresh.origin);
    EXPECT_EQ(f.ink, fresh.ink);

    const FittedText was = caption.fitted(countdownFont(), kBox, 1.0);
    const std::optional<QRect> changed =
        caption.setTextInPlace(QStringLiteral("0:56:58"), c.font, c.box, c.ratio);
    EXPECT_EQ(caption.text(), QStringLiteral("0:56:58"));
    if (!c.same) {
      EXPECT_FALSE(changed);
      continue;
    }
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, changedInk(was, caption.fitted(c.font, c.box, c.ratio)));
    EXPECT_LT(changed->width(), f.ink.width() / 4);
  }
}

}  // namespace
}  // namespace vemra
