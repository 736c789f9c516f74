// What a second's partial repaint leaves on the screen is what drawing the whole
// window afresh gives: the frames behind the transparent countdowns, which redraw
// only what lies under them, and the labels drawn from their kept glyphs.
#include "tests/app/view/app_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace vemra {
namespace {

class Repaint : public test::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    model.window().setOuterHeight(8000);
    model.label(u"TAK").setVisible(false);
    for (int n = 1; n <= kSlotCount; ++n) {
      SlotControls& slot = model.slot(n);
      for (Label* l : {&slot.frame, &slot.startCountdown, &slot.endCountdown}) l->setVisible(true);
    }
    view.push();
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
  }
  // The window as its backing store holds it, once every pending paint is done.
  QImage onScreen() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window()
        ->screen()
        ->grabWindow(window()->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  QImage drawnAfresh() { return window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(Repaint, LeavesWhatAWholeDrawingGives) {
  const char* const kSeconds[] = {"0:57:00", "0:56:59", "10:00:00", "9:59:59", "1:11:11", ""};
  for (const char* second : kSeconds) {
    SCOPED_TRACE(second);
    for (int n = 1; n <= kSlotCount; ++n) {
      model.slot(n).startCountdown.setCaption(QString::fromLatin1(second));
      model.slot(n).endCountdown.setCaption(QString::fromLatin1(second) + u'0');
    }
    model.label(u"LT(1)").setCaption(QStringLiteral("15:0%1").arg(second[0]));
    view.push();
    const QImage screen = onScreen();
    const QImage whole = drawnAfresh();
    ASSERT_EQ(screen.size(), whole.size());
    EXPECT_TRUE(screen == whole);
  }
}

}  // namespace
}  // namespace vemra
