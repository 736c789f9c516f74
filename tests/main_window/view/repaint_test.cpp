// What a second's partial repaint leaves on the screen is what drawing the whole
// window afresh gives: the frames behind the transparent countdowns, which redraw
// only what lies under them, and the labels drawn from their kept glyphs.
#include "tests/support/app_fixture.h"

#include "core/view/caption_label.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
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
  const char* const kSeconds[] = {"0:57:00", "0:56:59", "0:56:58", "10:00:00",
                                  "9:59:59", "9:59:58", "1:11:11", ""};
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

// The parts of a widget its paints covered.
class PaintedParts : public QObject {
 public:
  explicit PaintedParts(QWidget* widget) { widget->installEventFilter(this); }
  QList<QRect> parts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      parts.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
    return false;
  }
};

TEST_F(Repaint, ACountdownRepaintsOnlyTheDigitsThatChanged) {
  Label& countdown = model.slot(1).startCountdown;
  auto* label = window()->findChild<CaptionLabel*>(QStringLiteral("La1(1)"));
  ASSERT_TRUE(label);
  countdown.setCaption(QStringLiteral("0:56:59"));
  view.push();
  onScreen();
  PaintedParts painted(label);
  const QRect ink = label->fitted().ink;

  countdown.setCaption(QStringLiteral("0:56:58"));  // the last digit
  view.push();
  onScreen();
  ASSERT_EQ(painted.parts.size(), 1);
  const QRect lastDigit = painted.parts.front();
  EXPECT_LT(lastDigit.width(), ink.width() / 4);
  EXPECT_GE(lastDigit.right(), label->fitted().ink.right());
  EXPECT_TRUE(label->fitted().ink.contains(lastDigit));

  painted.parts.clear();
  countdown.setCaption(QStringLiteral("0:57:00"));  // three digits
  view.push();
  onScreen();
  ASSERT_EQ(painted.parts.size(), 1);
  EXPECT_GT(painted.parts.front().width(), lastDigit.width());
  EXPECT_LT(painted.parts.front().width(), label->rect().width());

  painted.parts.clear();
  countdown.setCaption(QStringLiteral("10:00:00"));  // one glyph more: the whole box
  view.push();
  onScreen();
  ASSERT_EQ(painted.parts.size(), 1);
  EXPECT_EQ(painted.parts.front(), label->rect());
}

}  // namespace
}  // namespace vemra
