// "常に手前に表示(&A)": the main window kept above the others, through its menu item,
// off at first and remembered in the settings.
#include "tests/support/app_fixture.h"

#include <QAction>
#include <QWindow>

namespace vemra::test {
namespace {

using KeepAbove = AppFixture;

bool flagged(QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

TEST_F(KeepAbove, TheItemTogglesTheFlagInPlaceAndIsRemembered) {
  QAction* item = app.menuAction(QStringLiteral("MNUAbove"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("常に手前に表示(&A)"));
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(flagged(window()));
  QWindow* handle = window()->windowHandle();
  ASSERT_NE(handle, nullptr);
  const QPoint place = window()->pos();

  for (const bool above : {true, false}) {
    SCOPED_TRACE(above ? "turned on" : "turned off");
    item->trigger();
    EXPECT_EQ(item->isChecked(), above);
    EXPECT_EQ(flagged(window()), above);
    // The same platform window, told of the flag: not re-created, still shown, in place.
    EXPECT_EQ(window()->windowHandle(), handle);
    EXPECT_EQ(handle->flags().testFlag(Qt::WindowStaysOnTopHint), above);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->pos(), place);
    EXPECT_EQ(fakes.settings.value(QStringLiteral("window/keepAbove")), QVariant(above));
  }
}

TEST(KeepAboveAtStart, TheRememberedChoiceHoldsFromTheFirstPicture) {
  struct Case {
    const char* name;
    QVariant stored;
    bool above;
  };
  const Case cases[] = {
      {"on", true, true},
      {"off", false, false},
      {"never chosen", QVariant(), false},
      {"not a truth value", QStringLiteral("maybe"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestServices fakes;
    fakes.settings.setValue(QStringLiteral("window/keepAbove"), c.stored);
    FakeTimer timer;
    Application app(fakes.services(), timer);
    app.start();
    EXPECT_EQ(flagged(app.mainWindow()), c.above);
    EXPECT_EQ(app.menuAction(QStringLiteral("MNUAbove"))->isChecked(), c.above);
  }
}

}  // namespace
}  // namespace vemra::test
