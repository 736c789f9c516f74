#include "app/notices.h"
#include "main_window/main_window.h"
#include "platform/notice_text.h"
#include "platform/settings.h"
#include "tests/support/fake_beeper.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_link_opener.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace vemra {
namespace {

// Today's schedule with three slots, as the tick leaves the main window once a
// record for today is shown: slot 1 "朝会" 9:05 to 10:00, slot 2 nameless 13:30 to
// 15:00, slot 3 "日報" 17:00 to 17:15; slots 4 and 5 hold times but lie beyond the count.
class NoticesTest : public ::testing::Test {
 public:
  NoticesTest() {
    setSlot(1, QStringLiteral("朝会           "), "9", "05", "10", "00");
    setSlot(2, QString(), "13", "30", "15", "00");
    setSlot(3, QStringLiteral("日報"), "17", "00", "17", "15");
    setSlot(4, QStringLiteral("残業"), "18", "00", "19", "00");
    setSlot(5, QStringLiteral("帰宅"), "20", "00", "21", "00");
    main.slotCountSelection().select(2);
    main.label(u"TAK").setVisible(false);
  }

  void setSlot(int slot, const QString& name, const char* startHour, const char* startMinute,
               const char* endHour, const char* endMinute) {
    SlotControls& s = main.slot(slot);
    s.frame.setCaption(name);
    s.startHour.setCaption(QString::fromLatin1(startHour));
    s.startMinute.setCaption(QString::fromLatin1(startMinute));
    s.endHour.setCaption(QString::fromLatin1(endHour));
    s.endMinute.setCaption(QString::fromLatin1(endMinute));
  }

  // The beep calls of `ticks` ticks of one second for one time, as the tick makes them.
  void beepTicks(int timeIndex, double timeNumber, int ticks = 100) {
    for (int i = 0; i < ticks; ++i) notices.beep(timeIndex, timeNumber);
  }

  test::FakeClock clock{QDate(2024, 3, 5), QTime(9, 5)};
  test::FakeBeeper beeper;
  test::FakeNotifier notifier;
  MainWindowModel main;
  MemorySettings settings;
  test::FakeLinkOpener links;
  NoticeBeeper notices{beeper, notifier, clock, main, settings, links};
};

TEST_F(NoticesTest, EveryBeepCallReachesTheBeeperAndTheFirstOfATimeGivesOneNotice) {
  beepTicks(0, 905);
  EXPECT_EQ(beeper.calls.size(), 100u);
  EXPECT_EQ(beeper.calls.front(), (test::FakeBeeper::Call{0, 905}));
  ASSERT_EQ(notifier.notices.size(), 1u);
  const TimeReached& n = notifier.notices.front();
  EXPECT_EQ(n, (TimeReached{1, false, QStringLiteral("朝会"), QStringLiteral("9:05")}));
  EXPECT_EQ(noticeSummary(n), QStringLiteral("朝会"));
  EXPECT_EQ(noticeBody(n), QStringLiteral("開始 9:05"));

  clock.setTime(QTime(10, 0));
  beepTicks(1, 1000);
  ASSERT_EQ(notifier.notices.size(), 2u);
  EXPECT_EQ(noticeBody(notifier.notices.back()), QStringLiteral("終了 10:00"));
}

// A tick's beeps are told on the day of the tick's own reading of the clock. Read
// again after a stall (the machine suspended while the tick ran), the clock would say
// tomorrow, and tomorrow's notice of the same time would then count as given.
TEST_F(NoticesTest, ATicksBeepsAreToldOnTheTicksDay) {
  const Moment tick{QDate(2024, 3, 5), QTime(9, 5, 0, 400)};
  clock.set(QDate(2024, 3, 6), QTime(0, 0, 30));  // where a second reading would be
  notices.beforeTick(tick);
  notices.beep(0, 905);
  notices.afterTick(tick);
  ASSERT_EQ(notifier.notices.size(), 1u);

  const Moment tomorrow{QDate(2024, 3, 6), QTime(9, 5, 0, 100)};
  clock.set(tomorrow.date, tomorrow.time);
  notices.beforeTick(tomorrow);
  notices.beep(0, 905);
  notices.afterTick(tomorrow);
  EXPECT_EQ(notifier.notices.size(), 2u) << "tomorrow's 9:05 is told too";
}

TEST_F(NoticesTest, SeveralTimesAtZeroInOneSecondGiveANoticeEach) {
  // Slot 2's end and slot 3's start both at 17:00 in another schedule.
  setSlot(2, QString(), "13", "30", "17", "00");
  clock.setTime(QTime(17, 0));
  for (int tick = 0; tick < 100; ++tick) {
    notices.beep(3, 1700);
    notices.beep(4, 1700);
  }
  ASSERT_EQ(notifier.notices.size(), 2u);
  EXPECT_EQ(noticeSummary(notifier.notices[0]), QStringLiteral("日程2"));
  EXPECT_EQ(noticeBody(notifier.notices[0]), QStringLiteral("終了 17:00"));
  EXPECT_EQ(noticeSummary(notifier.notices[1]), QStringLiteral("日報"));
  EXPECT_EQ(noticeBody(notifier.notices[1]), QStringLiteral("開始 17:00"));
}

TEST_F(NoticesTest, TheTimeTextTakesTheHoursValueAndTwoDigitMinutes) {
  struct Case {
    const char* hour;
    const char* minute;
    double timeNumber;
    const char* body;
  };
  const Case cases[] = {
      {"9", "05", 905, "開始 9:05"},
      {" 9", "5", 95, "開始 9:05"},  // a single-digit minute cell: the tick's time number is 95
      {"0", "01", 1, "開始 0:01"},
      {"12", "30", 1230, "開始 12:30"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    setSlot(1, QStringLiteral("朝会"), c.hour, c.minute, "23", "00");
    clock.set(QDate(2024, 3, 5).addDays(index++), QTime(9, 5));
    notices.beep(0, c.timeNumber);
    ASSERT_FALSE(notifier.notices.empty());
    EXPECT_EQ(noticeBody(notifier.notices.back()), QString::fromUtf8(c.body));
  }
  EXPECT_EQ(notifier.notices.size(), std::size(cases));
}

TEST_F(NoticesTest, ANameOfSpacesIsNoName) {
  setSlot(3, QStringLiteral("   "), "17", "00", "17", "15");
  clock.setTime(QTime(17, 0));
  notices.beep(4, 1700);
  ASSERT_EQ(notifier.notices.size(), 1u);
  EXPECT_EQ(noticeSummary(notifier.notices.front()), QStringLiteral("日程3"));
  // A full-width space is part of a name, as everywhere in the program.
  EXPECT_EQ(noticeSummary(TimeReached{3, false, QStringLiteral("\u3000"), QString()}),
            QStringLiteral("\u3000"));
}

// Calls that beep but tell nothing: the beeper still hears every one of them.
TEST_F(NoticesTest, NoNoticeForAZeroTimeNumberASlotBeyondTheCountOrAScheduleNotForToday) {
  struct Case {
    const char* name;
    std::function<void(NoticesTest&)> arrange;
    int timeIndex;
    double timeNumber;
  };
  const Case cases[] = {
      // At 0:00:00 every unset time is at zero.
      {"time number 0", [](NoticesTest& t) { t.clock.setTime(QTime(0, 0)); }, 4, 0},
      {"negative time number", [](NoticesTest&) {}, 0, -5},
      {"slot 4 of three", [](NoticesTest& t) { t.clock.setTime(QTime(18, 0)); }, 6, 1800},
      {"slot 5 of three", [](NoticesTest& t) { t.clock.setTime(QTime(21, 0)); }, 9, 2100},
      {"no slot count", [](NoticesTest& t) { t.main.slotCountSelection().clear(2); }, 0, 905},
      {"warning panel shown", [](NoticesTest& t) { t.main.label(u"TAK").setVisible(true); }, 0,
       905},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    const std::size_t beeps = beeper.calls.size();
    beepTicks(c.timeIndex, c.timeNumber);
    EXPECT_EQ(beeper.calls.size(), beeps + 100);
    EXPECT_TRUE(notifier.notices.empty());
    // Undo what the case changed.
    main.slotCountSelection().select(2);
    main.label(u"TAK").setVisible(false);
  }
}

TEST_F(NoticesTest, ATimeIsToldOncePerDayAndAgainOnTheNextDay) {
  beepTicks(0, 905);
  // Late ticks, or the same second seen again after the clock was set back.
  clock.setTime(QTime(9, 30));
  beepTicks(0, 905);
  EXPECT_EQ(notifier.notices.size(), 1u);

  // Midnight: only the unset times are at zero, which tell nothing.
  clock.set(QDate(2024, 3, 6), QTime(0, 0));
  for (int index = 0; index < 10; ++index) beepTicks(index, 0);
  EXPECT_EQ(notifier.notices.size(), 1u);

  // The next day the schedule is yesterday's: the warning covers it, no notice.
  main.label(u"TAK").setVisible(true);
  clock.setTime(QTime(9, 5));
  beepTicks(0, 905);
  EXPECT_EQ(notifier.notices.size(), 1u);
  // A record for the new day is shown within that second: its 9:05 is told.
  main.label(u"TAK").setVisible(false);
  beepTicks(0, 905);
  EXPECT_EQ(notifier.notices.size(), 2u);
}

TEST_F(NoticesTest, ATimeMovedToALaterMinuteOfTheSameDayIsToldAgain) {
  beepTicks(0, 905);
  setSlot(1, QStringLiteral("朝会"), "9", "30", "10", "00");
  clock.setTime(QTime(9, 30));
  beepTicks(0, 930);
  ASSERT_EQ(notifier.notices.size(), 2u);
  EXPECT_EQ(noticeBody(notifier.notices.back()), QStringLiteral("開始 9:30"));
}

}  // namespace
}  // namespace vemra
