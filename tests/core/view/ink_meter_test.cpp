#include "core/view/ink_meter.h"

#include "core/view/fitted_text.h"
#include "core/view/fonts.h"
#include "main_window/main_layout.h"

#include <QFont>
#include <QList>

#include <gtest/gtest.h>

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

// Measured glyph by glyph, the ink is the one a rendering of the whole text has, for
// every font of the window, at both pixel ratios, measured afresh and from what the
// meter kept.
TEST(InkMeter, MeasuresWhatTheWholeTextCovers) {
  const char16_t* const kTexts[] = {
      u"25:10:00", u"1:05:30",         u"-0:05:00",      u"2024/03/06(Wednesday)",
      u"開始時刻", u"2024年12月28日(土曜日)", u"08:48:58(PM)", u" 今日の日付ではありません！",
      u"前のﾃﾞｰﾀ", u"Standup Review",  u"ｶﾞ漢字Ab ✓",   u"  ",
  };
  const QList<QFont> fonts = windowFonts();
  ASSERT_GT(fonts.size(), 4);
  for (const qreal ratio : {1.0, 2.0}) {
    InkMeter meter;
    for (int pass = 0; pass < 2; ++pass) {
      for (const QFont& font : fonts) {
        for (const char16_t* t : kTexts) {
          const QString text = QString::fromUtf16(t);
          SCOPED_TRACE(QStringLiteral("%1 \"%2\" ratio %3 pass %4")
                           .arg(font.toString(), text)
                           .arg(ratio)
                           .arg(pass)
                           .toStdString());
          EXPECT_EQ(meter.measure(text, font, ratio), inkBounds(text, font, ratio));
        }
      }
    }
  }
}

}  // namespace
}  // namespace vemra
