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

}  // namespace
}  // namespace vemra
