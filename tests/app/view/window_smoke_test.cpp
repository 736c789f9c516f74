// The real window, offscreen (and on X under Xvfb): the application shows its main
// window, and Japanese text is laid out and drawn with the installed fonts. Run under
// the sanitizers, this brings Qt's and fontconfig's start-up into the leak check.
#include "app/view/application.h"
#include "tests/support/fake_timer.h"
#include "tests/support/test_services.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vemra {
namespace {

TEST(WindowSmoke, ShowsTheMainWindowAndArmsTheClock) {
  test::TestServices services;
  test::FakeTimer timer;
  Application app(services.services(), timer);
  bool shown = false;
  app.start([&shown] { shown = true; });
  ASSERT_NE(app.mainWindow(), nullptr);
  EXPECT_TRUE(app.mainWindow()->isVisible());
  EXPECT_EQ(app.mainWindow()->windowTitle(), "Vemra");
  EXPECT_TRUE(timer.armed());
  // Shown with the clock band alone built; the rest once the window has been painted.
  EXPECT_EQ(app.mainWindow()->findChild<QWidget*>(QStringLiteral("Fr1")), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown; }));
  EXPECT_NE(app.mainWindow()->findChild<QWidget*>(QStringLiteral("Fr1")), nullptr);
  timer.fire();  // one tick through the real shell
  EXPECT_TRUE(timer.armed());
  EXPECT_FALSE(app.mainWindow()->grab().isNull());
}

// The families the layouts name are found through fontconfig's substitutes.
TEST(WindowSmoke, DrawsJapaneseTextWithTheInstalledFonts) {
  for (const char16_t* family :
       {u"ＭＳ Ｐゴシック", u"ＭＳ ゴシック", u"HG丸ｺﾞｼｯｸM-PRO", u"ＤＦPOP体", u"Nimrod"}) {
    SCOPED_TRACE(QString::fromUtf16(family).toStdString());
    QLabel label(QString::fromUtf16(u"今日の日付ではありません！ ﾌｧｲﾙ 12:34:56"));
    QFont font(QString::fromUtf16(family), 12);
    font.setBold(true);
    label.setFont(font);
    label.adjustSize();
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 100) << "no glyph was drawn";
  }
}

}  // namespace
}  // namespace vemra
