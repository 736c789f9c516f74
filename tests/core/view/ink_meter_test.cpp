#include "core/view/ink_meter.h"

#include "core/view/fitted_text.h"
#include "core/view/fonts.h"
#include "main_window/main_layout.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace vemra {
namespace {

// Every font the main window draws with, as laid out and condensed.
QList<QFont> windowFonts() {
  QList<QFont> fonts;
  auto add = [&fonts](QFont f) {
    if (!fonts.contains(f)) fonts << f;
  };
  for (const layout::Row& row : layout::mainWindow()) {
    QFont f = layoutFont(row.font, layout::kMainFont);
    add(f);
    f.setStretch(61);
    add(f);
  }
  return fonts;
}

const char16_t* const kTexts[] = {
    u"25:10:00",     u"1:05:30",
    u"-0:05:00",     u"2024/03/06(Wednesday)",
    u"開始時刻",     u"2024年12月28日(土曜日)",
    u"08:48:58(PM)", u" 今日の日付ではありません！",
    u"前のﾃﾞｰﾀ",     u"Standup Review",
    u"ｶﾞ漢字Ab ✓",   u"  ",
    u"f漢f字jf(月)",
};

QString traced(const QFont& font, const QString& text, qreal ratio) {
  return QStringLiteral("%1 \"%2\" ratio %3").arg(font.toString(), text).arg(ratio);
}

// The pixel ratios of common screens, whole and fractional.
const qreal kRatios[] = {1.0, 1.25, 1.5, 2.0};

// Measured glyph by glyph, the ink is the one a rendering of the whole text has, for
// every font of the window, at each pixel ratio, measured afresh and from what the
// meter kept.
TEST(InkMeter, MeasuresWhatTheWholeTextCovers) {
  const QList<QFont> fonts = windowFonts();
  ASSERT_GT(fonts.size(), 4);
  for (const qreal ratio : kRatios) {
    InkMeter meter;
    for (int pass = 0; pass < 2; ++pass) {
      for (const QFont& font : fonts) {
        for (const char16_t* t : kTexts) {
          const QString text = QString::fromUtf16(t);
          SCOPED_TRACE(
              (traced(font, text, ratio) + QStringLiteral(" pass %1").arg(pass)).toStdString());
          EXPECT_EQ(meter.measure(text, font, ratio), inkBounds(text, font, ratio));
        }
      }
    }
  }
}

// The glyphs the meter hands out draw the very pixels the text draws, in the face
// alone and with Qt's fallback faces, in whatever order QTextLayout gave their runs:
// it gives them in an order of its own that changes from one process to the next, and
// where two faces' glyphs share a pixel the order shows in it.
TEST(InkMeter, ItsGlyphsDrawTheTextsPixels) {
  for (const qreal ratio : kRatios) {
    InkMeter meter;
    for (const QFont& laidOut : windowFonts()) {
      for (const char16_t* t : kTexts) {
        const QString text = QString::fromUtf16(t);
        for (const QFont& font : {laidOut, inOneFace(text, laidOut)}) {
          SCOPED_TRACE(traced(font, text, ratio).toStdString());
          FittedText f{font, QPoint(7, 50), {}};
          meter.measure(text, font, ratio, &f.glyphs);
          if (text.trimmed().isEmpty()) {
            EXPECT_TRUE(f.glyphs.isEmpty());
            continue;
          }
          auto drawn = [&](const FittedText& fitted) {
            QImage image(QSize(420, 80) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(0x00, 0xFF, 0xFF));
            QPainter painter(&image);
            painter.setPen(QColor(0x80, 0x00, 0x80));
            drawFitted(painter, fitted, text);
            painter.end();
            return image;
          };
          const QImage asText = drawn(FittedText{font, f.origin, {}});
          EXPECT_TRUE(drawn(f) == asText);
          FittedText reversed = f;
          std::reverse(reversed.glyphs.begin(), reversed.glyphs.end());
          EXPECT_TRUE(drawn(reversed) == asText) << "the runs drawn in the other order";
        }
      }
    }
  }
}

// A caption of one face is drawn from its glyphs, so that a clock's second costs no
// shaping and repaints only the digits that changed, at every pixel ratio.
TEST(InkMeter, HandsOutTheGlyphsOfACaptionOfOneFace) {
  const QFont countdown = layoutFont({u"ＭＳ Ｐゴシック", 22.2, true, true}, {});
  for (const qreal ratio : kRatios) {
    SCOPED_TRACE(ratio);
    InkMeter meter;
    QList<QGlyphRun> glyphs;
    QList<QRect> inks;
    meter.measure(QStringLiteral("25:10:00"), countdown, ratio, &glyphs, &inks);
    ASSERT_EQ(glyphs.size(), 1);
    EXPECT_EQ(glyphs.front().glyphIndexes().size(), 8);
    EXPECT_EQ(inks.size(), 8);
  }
}

// Captions of a kind learnt are found from the digits' glyphs and advances, and come
// out as a fresh shaping gives them: the same ink, glyphs, places and glyph inks, for
// every font of the window at each pixel ratio, each digit in each place and digits
// side by side. Faces whose digits shape otherwise are not learnt, and are shaped.
TEST(InkMeter, LearntDigitsGiveWhatShapingGives) {
  const char16_t* const kinds[] = {
      u"00:00:00(PM)",           u"00:00:00",    u"-0:00:00", u"0000/00/00(Sunday)",
      u"0000年00月00日(土曜日)", u"Review 00:00"};
  int learnt = 0;
  for (const qreal ratio : kRatios) {
    for (const QFont& laidOut : windowFonts()) {
      for (const char16_t* k : kinds) {
        const QString kind = QString::fromUtf16(k);
        const QFont font = inOneFace(kind + QStringLiteral("0123456789"), laidOut);
        InkMeter meter;
        meter.learnDigits(kind, font, ratio);
        QStringList texts;
        for (char16_t d = u'0'; d <= u'9'; ++d) {
          texts << withEveryDigit(kind, QChar(d));
          QString mixed = kind;  // every digit beside the next one
          char16_t next = d;
          for (QChar& c : mixed)
            if (c == u'0') c = QChar(u'0' + (next++ - u'0') % 10);
          texts << mixed;
        }
        for (const QString& text : texts) {
          SCOPED_TRACE(traced(font, text, ratio).toStdString());
          learnt += meter.hasLearnt(text, font, ratio);
          QList<QGlyphRun> glyphs, shapedGlyphs;
          QList<QRect> inks, shapedInks;
          InkMeter shaping;
          EXPECT_EQ(meter.measure(text, font, ratio, &glyphs, &inks),
                    shaping.measure(text, font, ratio, &shapedGlyphs, &shapedInks));
          ASSERT_EQ(glyphs.size(), shapedGlyphs.size());
          for (qsizetype r = 0; r < glyphs.size(); ++r) {
            EXPECT_EQ(glyphs[r].glyphIndexes(), shapedGlyphs[r].glyphIndexes());
            EXPECT_EQ(glyphs[r].positions(), shapedGlyphs[r].positions());
            EXPECT_TRUE(glyphs[r].rawFont() == shapedGlyphs[r].rawFont());
          }
          EXPECT_EQ(inks, shapedInks);
        }
      }
    }
  }
  // The window's clocks and countdowns are drawn in faces whose digits are learnt.
  EXPECT_GT(learnt, 0);
}

}  // namespace
}  // namespace vemra
