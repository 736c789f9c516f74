// The application's start: the main window shown with what it shows at start-up, the
// rest of it built once the window has been painted, and only then the caller called.
#include "app/view/application.h"
#include "tests/support/fake_timer.h"
#include "tests/support/test_services.h"

#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vemra {
namespace {

TEST(DeferredStart, TheRestIsBuiltAndTheCallerCalledAfterTheFirstPaint) {
  test::TestServices fakes;
  test::FakeTimer timer;
  Application app(fakes.services(), timer);
  struct PaintSeen : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
      painted = painted || event->type() == QEvent::Paint;
      return false;
    }
  } paint;
  bool called = false, paintedBefore = false, builtBefore = false;
  app.start([&] {
    called = true;
    paintedBefore = paint.painted;
    builtBefore = app.mainWindow()->findChild<QWidget*>(QStringLiteral("La(9)")) != nullptr;
  });
  app.mainWindow()->findChild<QWidget*>(QStringLiteral("Label1"))->installEventFilter(&paint);
  EXPECT_EQ(app.mainWindow()->findChild<QWidget*>(QStringLiteral("La(9)")), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return called; }));
  EXPECT_TRUE(paintedBefore) << "called before the window was painted";
  EXPECT_TRUE(builtBefore);
}

}  // namespace
}  // namespace vemra
