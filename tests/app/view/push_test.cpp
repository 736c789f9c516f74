#include "app/view/caption_label.h"
#include "tests/app/view/app_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QTest>

namespace vemra {
namespace {

// Counts the paint events of every widget of a window, by object name.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) {
    window->installEventFilter(this);
    for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(this);
  }
  QHash<QString, int> paints;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints[watched->objectName()];
    return false;
  }
};

class Push : public test::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    model().window().setOuterHeight(8000);
    push();
    // The first tick fills what the clock shows; the clock stands still from here on.
    timer.fire();
    settle();
  }
  // Draws whatever is due, so that the next paints are the next event's.
  void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    window()->repaint();
  }
  // Changes a label nothing else overlaps and waits until it is drawn: every paint
  // the event before it caused has arrived by then.
  void paintSentinel(PaintCounter& counter) {
    model().label(u"LD(0)").setCaption(QStringLiteral("2024/03/06(Wednesday)"));
    push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(QStringLiteral("LD(0)")) > 0; }));
  }
};

TEST_F(Push, ATickThatChangesNothingDrawsNothing) {
  PaintCounter counter(window());
  timer.fire();
  timer.fire();
  paintSentinel(counter);
  QHash<QString, int> others = counter.paints;
  others.remove(QStringLiteral("LD(0)"));
  others.remove(QStringLiteral("Fra1"));  // LD(0) is transparent: its frame draws behind it
  EXPECT_TRUE(others.isEmpty()) << QStringList(others.keys()).join(u' ').toStdString();
}

TEST_F(Push, DrawsOnlyTheControlsThatChanged) {
  model().label(u"TAK").setVisible(false);
  model().label(u"Fr2").setVisible(true);
  model().label(u"La11").setVisible(true);
  push();
  settle();
  PaintCounter counter(window());
  model().label(u"La11").setCaption(QStringLiteral("1:05:30"));
  // Changed and changed back within one event: no change at all.
  model().label(u"La12").setCaption(QStringLiteral("2:00:00"));
  model().label(u"La12").setCaption(model().label(u"La12").caption());
  model().label(u"La12").setCaption(QString());
  push();
  paintSentinel(counter);
  EXPECT_GT(counter.paints.value(QStringLiteral("La11")), 0);
  for (const char* untouched : {"La12", "La1(1)", "La2(0)", "LT(1)", "Label1", "Fr1", "L1"})
    EXPECT_EQ(counter.paints.value(QString::fromUtf8(untouched)), 0) << untouched;
  EXPECT_EQ(widget<QLabel>("La11")->text(), "1:05:30");
}

TEST_F(Push, DrawsEachKindOfChange) {
  Label& countdown = model().label(u"La1(1)");
  countdown.setForeground(rgb(0xFF0800));
  countdown.setTop(600);
  countdown.setHeight(300);
  model().label(u"BBB").setBackground(rgb(0x00FF00));
  model().label(u"Fr2").setCaption(QStringLiteral("会議"));
  model().label(u"Fr2").setHeight(850);
  model().label(u"Ll1").setVisible(false);
  model().window().setCaption(QStringLiteral("2024/03/05/13:05:07"));
  model().window().setBackground(rgb(0x00FF00));
  model().window().setOuterHeight(4350);
  push();
  auto* label = widget<QLabel>("La1(1)");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0x08, 0x00));
  EXPECT_EQ(label->geometry(), QRect(360, 40, 113, 20));
  EXPECT_EQ(widget("BBB")->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));
  EXPECT_TRUE(widget("BBB")->autoFillBackground());
  EXPECT_EQ(widget("Fr2")->height(), 57);
  EXPECT_FALSE(widget("Ll1")->isVisibleTo(window()));
  EXPECT_EQ(window()->windowTitle(), "2024/03/05/13:05:07");
  EXPECT_EQ(client()->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));
  EXPECT_EQ(client()->height(), 249);
  EXPECT_FALSE(model().hasPending());
  // A transparent label stays transparent whatever its colours.
  model().label(u"L2").setBackground(rgb(0xFF0000));
  push();
  EXPECT_FALSE(widget("L2")->autoFillBackground());
}

}  // namespace
}  // namespace vemra
