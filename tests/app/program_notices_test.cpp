#include "app/program.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// The program's beeps go through the notices: over the second at zero of a slot's
// start, the ticks' beeps all reach the beeper, and the time reached gives its notice
// once.
TEST(ProgramNoticesTest, TheTicksBeepsReachTheBeeperAndGiveTheNotice) {
  test::TestServices fakes;
  fakes.clock.set(QDate(2024, 3, 5), QTime(9, 5));
  ProgramModel program(fakes.services());
  MainWindowModel& main = program.main();
  main.slot(1).frame.setCaption(QStringLiteral("朝会"));
  main.slot(1).startHour.setCaption(QStringLiteral("9"));
  main.slot(1).startMinute.setCaption(QStringLiteral("05"));
  main.label(u"P1").setCaption(QStringLiteral("True"));       // a schedule of one slot
  main.label(u"DD2").setCaption(QStringLiteral("20240305"));  // today's schedule

  for (int tick = 0; tick < 100; ++tick) {
    program.tick();
    fakes.clock.advance(10);
  }
  EXPECT_EQ(fakes.beeper.calls, std::vector<test::FakeBeeper::Call>(100, {0, 905}));
  ASSERT_EQ(fakes.notifier.notices.size(), 1u);
  EXPECT_EQ(fakes.notifier.notices.front(),
            (TimeReached{1, false, QStringLiteral("朝会"), QStringLiteral("9:05")}));
  // The other services are the ones given.
  EXPECT_EQ(&program.services().clock, &fakes.clock);
  EXPECT_EQ(&program.services().notifier, &fakes.notifier);
}

}  // namespace
}  // namespace vemra
