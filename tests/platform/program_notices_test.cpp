#include "app/program.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// The program's beeps go through the notices: the real beeper hears every call, and
// a time reached on today's schedule gives its notice.
TEST(ProgramNoticesTest, TheTicksBeepsReachTheBeeperAndGiveTheNotice) {
  test::TestServices fakes;
  fakes.clock.set(QDate(2024, 3, 5), QTime(9, 5));
  ProgramModel program(fakes.services());
  MainWindowModel& main = program.main();
  main.slot(1).frame.setCaption(QStringLiteral("朝会"));
  main.slot(1).startHour.setCaption(QStringLiteral("9"));
  main.slot(1).startMinute.setCaption(QStringLiteral("05"));
  main.slotCountSelection().select(0);
  main.label(u"TAK").setVisible(false);

  for (int tick = 0; tick < 100; ++tick) program.services().beeper.beep(0, 905);
  EXPECT_EQ(fakes.beeper.calls.size(), 100u);
  ASSERT_EQ(fakes.notifier.notices.size(), 1u);
  EXPECT_EQ(fakes.notifier.notices.front(),
            (TimeReached{1, false, QStringLiteral("朝会"), QStringLiteral("9:05")}));
  // The other services are the ones given.
  EXPECT_EQ(&program.services().clock, &fakes.clock);
  EXPECT_EQ(&program.services().notifier, &fakes.notifier);
}

}  // namespace
}  // namespace vemra
