#include "core/view/fitted_text.h"
#include "core/view/fonts.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace vemra {
namespace {

// A countdown label: 1692 x 372 twips, "ＭＳ Ｐゴシック" 22.2 bold italic.
const QSize kCountdownBox(113, 25);
QFont countdownFont() { return layoutFont({u"ＭＳ Ｐゴシック", 22.2, true, true}, {}); }

TEST(FittedText, KeepsACountdownsFontAndPlaceFromOneSecondToTheNext) {
  TextFitter fitter;
  const FittedText first = fitter.fit(QStringLiteral("25:10:00"), countdownFont(), kCountdownBox,
                                      TextAlign::Centre, 1.0);
  // The stand-in is wider and taller than the box was made for.
  EXPECT_LT(first.font.stretch(), 100);
  EXPECT_GT(first.font.stretch(), 50);
  EXPECT_LT(first.font.pointSizeF(), 22.2);
  for (const char* next : {"25:09:59", "21:11:11", "20:00:00", "24:38:06", "23:45:29"}) {
    SCOPED_TRACE(next);
    const QString text = QString::fromLatin1(next);
    const FittedText f = fitter.fit(text, countdownFont(), kCountdownBox, TextAlign::Centre, 1.0);
    EXPECT_EQ(f.font.stretch(), first.font.stretch());
    EXPECT_EQ(f.font.pointSizeF(), first.font.pointSizeF());
    // Centred by the ink of every digit it could show: it stands still.
    EXPECT_EQ(f.origin, first.origin);
    // The cache gives what a fresh fit of the same caption gives.
    const FittedText fresh = fitText(text, countdownFont(), kCountdownBox, TextAlign::Centre, 1.0);
    EXPECT_EQ(fresh.font.stretch(), f.font.stretch());
    EXPECT_EQ(fresh.font.pointSizeF(), f.font.pointSizeF());
    EXPECT_EQ(fresh.origin, f.origin);
    EXPECT_EQ(fresh.ink, f.ink);
    EXPECT_TRUE(QRect(1, 1, 111, 23).contains(f.ink));
  }
}

TEST(FittedText, TheChangedInkOfASecondIsTheDigitsThatChanged) {
  TextFitter fitter;
  const auto fit = [&](const char* text) {
    return fitter.fit(QString::fromLatin1(text), countdownFont(), kCountdownBox, TextAlign::Centre,
                      1.0);
  };
  const FittedText was = fit("0:56:59");
  const FittedText is = fit("0:56:58");
  ASSERT_EQ(is.glyphInks.size(), 7);
  const std::optional<QRect> changed = changedInk(was, is);
  ASSERT_TRUE(changed);
  EXPECT_EQ(*changed, (was.glyphInks[6] | is.glyphInks[6]).translated(is.origin));
  EXPECT_EQ(changedInk(is, fit("0:56:58")), QRect());  // the same glyphs
  EXPECT_FALSE(changedInk(is, fit("10:00:00")));       // a glyph more
  FittedText moved = is;
  moved.origin += QPoint(1, 0);
  EXPECT_FALSE(changedInk(is, moved));
  EXPECT_FALSE(changedInk(is, FittedText{is.font, is.origin, is.ink}));  // no glyphs known
}

// A caption whose face has all of it is drawn by that face alone; one with a
// character the face lacks keeps Qt's fallback faces.
TEST(FittedText, DrawsFromTheFaceAloneOnlyWhenItHasEveryCharacter) {
  struct Case {
    const char16_t* text;
    bool oneFace;
  };
  const QFont serif = layoutFont({u"Nimrod", 18, true, true}, {});
  const QSize box(297, 33);
  for (const Case c : {Case{u"2024/03/05(Tue)", true}, Case{u"2024/03/05(火)", false}}) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    TextFitter fitter;
    const FittedText f = fitter.fit(text, serif, box, TextAlign::Left, 1.0);
    EXPECT_EQ((f.font.styleStrategy() & QFont::NoFontMerging) != 0, c.oneFace);
    EXPECT_EQ(f.font.family(), serif.family());
    EXPECT_EQ(f.ink, inkBounds(text, f.font, 1.0).translated(f.origin));
  }
}

TEST(FittedText, LeavesACaptionThatFitsWhereItsLineBoxPutsIt) {
  // A row title: 1452 x 372 twips in the window's font.
  const QFont font = layoutFont({}, {u"ＭＳ Ｐゴシック", 12, true, false});
  const FittedText f =
      fitText(QStringLiteral("開始時刻"), font, QSize(97, 25), TextAlign::Left, 1.0);
  EXPECT_EQ(f.font, font);
  // At the left and on the line box's baseline, moved down at most by the free pixel
  // above the ink.
  EXPECT_EQ(f.origin.x(), 0);
  EXPECT_GE(f.origin.y(), QFontMetrics(font).ascent());
  EXPECT_LE(f.origin.y(), QFontMetrics(font).ascent() + 1);
  EXPECT_TRUE(QRect(1, 1, 95, 23).contains(f.ink));
}

TEST(FittedText, KeepsALeadingSpace) {
  const QFont font = layoutFont({u"ＤＦPOP体", 24, true, false}, {});
  const QString text = QStringLiteral(" 今日の日付ではありません！");
  const FittedText spaced = fitText(text, font, QSize(473, 369), TextAlign::Left, 1.0);
  const FittedText bare = fitText(text.mid(1), font, QSize(473, 369), TextAlign::Left, 1.0);
  EXPECT_EQ(spaced.ink.left() - bare.ink.left(), QFontMetrics(font).horizontalAdvance(u' '));
}

TEST(FittedText, DrawsNothingForABlankCaption) {
  EXPECT_TRUE(inkBounds(QStringLiteral(" "), countdownFont(), 1.0).isEmpty());
  EXPECT_TRUE(
      fitText(QString(), countdownFont(), kCountdownBox, TextAlign::Centre, 1.0).ink.isEmpty());
}

}  // namespace
}  // namespace vemra
