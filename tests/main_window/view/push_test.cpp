#include "core/view/caption_label.h"
#include "tests/support/app_fixture.h"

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

// Draws whatever is due, so that the next paints are the next event's.
void settle(QWidget* window) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  window->repaint();
}

// Asks a label that nothing else overlaps to draw itself and waits until it has:
// every paint the events before it caused has arrived by then. Returns the other
// widgets drawn.
QStringList drawnBesides(PaintCounter& counter, QWidget* sentinel) {
  sentinel->update();
  const QString name = sentinel->objectName();
  if (!QTest::qWaitFor([&] { return counter.paints.value(name) > 0; })) return {"(no paint)"};
  QStringList others = counter.paints.keys();
  others.removeAll(name);
  others.removeAll(sentinel->parentWidget()->objectName());  // drawn behind a transparent label
  others.sort();
  return others;
}

class ProgramPush : public test::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // The clock stands still: after the first ticks have filled the labels and the
    // rules have settled, a tick changes nothing.
    for (int i = 0; i < 4; ++i) timer.fire();
    settle(window());
  }
};

TEST_F(ProgramPush, ATickThatChangesNothingDrawsNothing) {
  PaintCounter counter(window());
  timer.fire();
  timer.fire();
  EXPECT_EQ(drawnBesides(counter, widget("LD(0)")), QStringList{});
}

TEST_F(ProgramPush, ATickInANewSecondDrawsTheClock) {
  PaintCounter counter(window());
  fakes.clock.advance(1000);
  timer.fire();
  EXPECT_TRUE(drawnBesides(counter, widget("LD(0)")).contains("LT(1)"));
}

class Push : public test::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    model.window().setOuterHeight(8000);
    model.label(u"TAK").setVisible(false);
    for (const char16_t* name : {u"Fr1", u"Fr2", u"La11"}) model.label(name).setVisible(true);
    view.push();
    settle(window());
  }
};

TEST_F(Push, APushWithNothingChangedDrawsNothing) {
  PaintCounter counter(window());
  view.push();
  // Changed and changed back within one event: no change at all.
  model.label(u"La12").setCaption(QStringLiteral("2:00:00"));
  model.label(u"La12").setCaption(QString());
  view.push();
  EXPECT_EQ(drawnBesides(counter, widget("LD(0)")), QStringList{});
}

TEST_F(Push, TouchesOnlyTheFieldsThatChanged) {
  // Widgets changed behind the model's back show what a push touches.
  widget("LT(1)")->hide();
  widget<CaptionLabel>("L1")->setCaption(QStringLiteral("x"));
  widget("Fr1")->move(0, 0);
  view.push();
  model.label(u"LD(0)").setCaption(QStringLiteral("2024/03/06(Wednesday)"));
  model.label(u"L1").setVisible(false);
  view.push();
  EXPECT_FALSE(widget("LT(1)")->isVisibleTo(window()));
  EXPECT_EQ(widget<CaptionLabel>("L1")->text(), "x");  // only its visibility was pushed
  EXPECT_FALSE(widget("L1")->isVisibleTo(window()));
  EXPECT_EQ(widget("Fr1")->pos(), QPoint(0, 0));
  EXPECT_EQ(widget<CaptionLabel>("LD(0)")->text(), "2024/03/06(Wednesday)");
}

TEST_F(Push, DrawsOnlyTheControlsThatChanged) {
  PaintCounter counter(window());
  model.label(u"La11").setCaption(QStringLiteral("1:05:30"));
  view.push();
  // La11 is transparent: its frame draws behind it.
  EXPECT_EQ(drawnBesides(counter, widget("LD(0)")), (QStringList{"Fr2", "La11"}));
  EXPECT_EQ(widget<CaptionLabel>("La11")->text(), "1:05:30");
}

TEST_F(Push, DrawsEachKindOfChange) {
  Label& countdown = model.label(u"La1(1)");
  countdown.setForeground(rgb(0xFF0800));
  countdown.setTop(600);
  countdown.setHeight(300);
  model.label(u"BBB").setBackground(rgb(0x00FF00));
  model.label(u"Fr2").setCaption(QStringLiteral("会議"));
  model.label(u"Fr2").setHeight(850);
  model.label(u"Ll1").setVisible(false);
  model.window().setCaption(QStringLiteral("2024/03/05/13:05:07"));
  model.window().setBackground(rgb(0x00FF00));
  model.window().setOuterHeight(4350);
  view.push();
  auto* label = widget<CaptionLabel>("La1(1)");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xFF, 0x08, 0x00));
  EXPECT_EQ(label->geometry(), QRect(360, 40, 113, 20));
  EXPECT_EQ(widget("BBB")->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));
  EXPECT_TRUE(widget("BBB")->autoFillBackground());
  EXPECT_EQ(widget("Fr2")->height(), 57);
  EXPECT_FALSE(widget("Ll1")->isVisibleTo(window()));
  EXPECT_EQ(window()->windowTitle(), "2024/03/05/13:05:07");
  EXPECT_EQ(client()->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));
  EXPECT_EQ(client()->height(), 249);
  EXPECT_FALSE(model.hasPending());
  // A transparent label stays transparent whatever its colours.
  model.label(u"L2").setBackground(rgb(0xFF0000));
  view.push();
  EXPECT_FALSE(widget("L2")->autoFillBackground());
}

}  // namespace
}  // namespace vemra
