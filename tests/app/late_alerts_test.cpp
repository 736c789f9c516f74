// The alerts that no tick's zero second gives: late alerts after a stall, a suspend or
// a clock set forward, reminders before a start, the snoozed notice, and the notices
// menu's choices across runs. The clock and the ticks are the test's own.
#include "platform/file_settings.h"
#include "platform/notice_text.h"
#include "tests/support/case_name.h"
#include "tests/support/printers.h"
#include "tests/support/running_program.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vemra {
namespace {

// Today: slot 1 "朝会" 9:05 to 10:00, slot 2 without a name 9:05 to 10:50, slot 3
// "日報" 17:00 to 23:59.
class AlertsTest : public ::testing::Test, public test::RunningProgram {
 protected:
  AlertsTest() {
    setSlotCount(3);
    setDate(today());
    setTimes(1, "9", "05", "10", "00");
    setTimes(2, "9", "05", "10", "50");
    setTimes(3, "17", "00", "23", "59");
    main.slot(1).frame.setCaption(QStringLiteral("朝会"));
    main.slot(3).frame.setCaption(QStringLiteral("日報"));
  }

  // A tick at each of `times`, in turn.
  void tickAt(std::initializer_list<QTime> times) {
    for (const QTime& t : times) {
      at(t);
      tick();
    }
  }
  // The notices so far as "title / text", forgetting them.
  QStringList takeNotices() {
    QStringList texts;
    for (const TimeReached& n : fakes.notifier.notices)
      texts << noticeSummary(n) + QStringLiteral(" / ") + noticeBody(n);
    fakes.notifier.notices.clear();
    return texts;
  }
  // The notices of the notifier's own words, as "title / text".
  QStringList texts() const {
    QStringList all;
    for (const test::FakeNotifier::Text& t : fakes.notifier.texts)
      all << t.summary + QStringLiteral(" / ") + t.body;
    return all;
  }
  // The beep calls of the times at zero and of the alerts, forgetting them.
  std::size_t takeBeepCount() { return takeBeeps().size(); }
};

struct JumpCase {
  const char* name;
  QTime before;  // the last tick before the jump, two ticks after start-up
  QTime after;   // the next tick
  QStringList notices;
  std::size_t beeps;      // from the tick after the jump
  QStringList summaries;  // of the times too long past to be told one by one
};

class Jumps : public AlertsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, TellWhatPassedBetweenTwoTicks) {
  const JumpCase& c = GetParam();
  tickAt({c.before.addMSecs(-10), c.before});
  takeNotices();
  takeBeepCount();
  tickAt({c.after});
  EXPECT_EQ(takeNotices(), c.notices);
  EXPECT_EQ(takeBeepCount(), c.beeps);
  EXPECT_EQ(texts(), c.summaries);
  // Told once: the ticks after it tell nothing more.
  tickAt({c.after.addSecs(1), c.after.addSecs(2)});
  EXPECT_EQ(takeNotices(), QStringList());
}

const JumpCase kJumps[] = {
    {"SuspendOverAStart",
     QTime(9, 4, 50),
     QTime(9, 15, 0),
     {"朝会 / 開始 9:05（10分遅れ）", "日程2 / 開始 9:05（10分遅れ）"},
     1,
     {}},
    {"StallOfThreeSecondsOverAZeroSecond",
     QTime(9, 4, 59, 500),
     QTime(9, 5, 2, 500),
     {"朝会 / 開始 9:05（2秒遅れ）", "日程2 / 開始 9:05（2秒遅れ）"},
     1,
     {}},
    // A tick inside the zero second beeps as always; nothing is late.
    {"TickInsideTheZeroSecond",
     QTime(9, 4, 59, 500),
     QTime(9, 5, 0, 900),
     {"朝会 / 開始 9:05", "日程2 / 開始 9:05"},
     2,
     {}},
    {"ClockSetTwoHoursForward",
     QTime(8, 59, 0),
     QTime(10, 59, 30),
     {"日程2 / 終了 10:50（9分遅れ）"},
     1,
     {"Vemra / 動作できなかった間に3件の時刻が過ぎました"}},
    {"FifteenMinutesIsStillLate",
     QTime(9, 4, 0),
     QTime(9, 20, 0),
     {"朝会 / 開始 9:05（15分遅れ）", "日程2 / 開始 9:05（15分遅れ）"},
     1,
     {}},
    {"ClockSetBack", QTime(10, 55, 0), QTime(9, 0, 0), {}, 0, {}},
    {"NothingPassed", QTime(9, 6, 0), QTime(9, 58, 0), {}, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Alerts, Jumps, ::testing::ValuesIn(kJumps), test::CaseName());

TEST_F(AlertsTest, NoneForYesterdaysTimesAcrossMidnight) {
  tickAt({QTime(23, 58, 50), QTime(23, 58, 59)});
  takeNotices();
  at(today().addDays(1), QTime(0, 20, 0));
  tick();
  at(today().addDays(1), QTime(0, 20, 1));
  tick();
  EXPECT_EQ(takeNotices(), QStringList());
  EXPECT_EQ(texts(), QStringList());
}

TEST_F(AlertsTest, NoneForARecordLoadedWithPastTimesOrFlagsTurnedToZero) {
  tickAt({QTime(9, 4, 58), QTime(9, 4, 59)});
  // A record whose times have passed, and a start whose flag a load turned to "0".
  setTimes(3, "8", "00", "9", "00");
  main.slot(1).startFlag.setCaption(QStringLiteral("0"));
  tickAt({QTime(9, 5, 3)});
  EXPECT_EQ(takeNotices(), QStringList{"日程2 / 開始 9:05（3秒遅れ）"});
  EXPECT_EQ(takeBeepCount(), 1u);
}

TEST_F(AlertsTest, WithTheNoticesOffALateTimeStillSounds) {
  program.run(u"MNUNT");
  EXPECT_FALSE(main.menuItem(u"MNUNT").isChecked());
  tickAt({QTime(9, 4, 50), QTime(9, 4, 51), QTime(9, 15, 0)});
  EXPECT_EQ(takeNotices(), QStringList());
  EXPECT_EQ(takeBeepCount(), 1u);
}

struct ReminderCase {
  const char* name;
  const char16_t* item;
  QTime before;
  QTime after;
  QStringList notices;
  std::size_t beeps;  // a reminder is silent
};

class Reminders : public AlertsTest, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(Reminders, ComeOnceBeforeEachStart) {
  const ReminderCase& c = GetParam();
  program.run(c.item);
  tickAt({c.before.addMSecs(-10), c.before});
  takeNotices();
  takeBeepCount();
  tickAt({c.after, c.after.addMSecs(500), c.after.addSecs(1)});
  EXPECT_EQ(takeNotices(), c.notices);
  EXPECT_EQ(takeBeepCount(), c.beeps);
}

const ReminderCase kReminders[] = {
    {"FiveMinutes",
     u"MNUNR(2)",
     QTime(8, 59, 59, 500),
     QTime(9, 0, 0, 200),
     {"あと5分: 朝会（開始 9:05） / ", "あと5分: 日程2（開始 9:05） / "},
     0},
    {"OneMinute",
     u"MNUNR(1)",
     QTime(9, 3, 59, 990),
     QTime(9, 4, 0),
     {"あと1分: 朝会（開始 9:05） / ", "あと1分: 日程2（開始 9:05） / "},
     0},
    // Its moment fell into a stall: it says how long is still left.
    {"InAStall",
     u"MNUNR(3)",
     QTime(8, 54, 58),
     QTime(8, 57, 10),
     {"あと8分: 朝会（開始 9:05） / ", "あと8分: 日程2（開始 9:05） / "},
     0},
    // The start itself passed in the stall: its late alert is enough.
    {"StartPassedToo",
     u"MNUNR(2)",
     QTime(8, 59, 0),
     QTime(9, 6, 0),
     {"朝会 / 開始 9:05（1分遅れ）", "日程2 / 開始 9:05（1分遅れ）"},
     1},
    {"None", u"MNUNR(0)", QTime(8, 59, 59, 500), QTime(9, 0, 0, 200), {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Alerts, Reminders, ::testing::ValuesIn(kReminders), test::CaseName());

TEST_F(AlertsTest, AReminderIsNotGivenAgainAfterTheClockIsSetBack) {
  program.run(u"MNUNR(2)");
  tickAt({QTime(8, 59, 59, 500), QTime(9, 0, 0, 200)});
  EXPECT_EQ(takeNotices().size(), 2u);
  // Three minutes back: the reminders' moment comes round again.
  tickAt({QTime(8, 57, 0), QTime(8, 59, 59, 500), QTime(9, 0, 0, 200), QTime(9, 0, 1)});
  EXPECT_EQ(takeNotices(), QStringList());
}

TEST_F(AlertsTest, ASnoozedNoticeComesAgainFiveMinutesLaterOncePerInvocation) {
  tickAt({QTime(9, 4, 59, 990), QTime(9, 5, 0)});
  ASSERT_EQ(fakes.notifier.notices.size(), 2u);
  const TimeReached first = fakes.notifier.notices.front();
  takeNotices();
  takeBeepCount();

  at(QTime(9, 5, 10));
  fakes.notifier.invokeSnooze(first);
  tickAt({QTime(9, 10, 9, 990)});
  EXPECT_EQ(takeNotices(), QStringList());
  tickAt({QTime(9, 10, 10), QTime(9, 10, 11)});
  ASSERT_EQ(fakes.notifier.notices.size(), 1u);
  const TimeReached again = fakes.notifier.notices.front();
  EXPECT_EQ(takeNotices(), QStringList{"朝会 / 開始 9:05（再通知）"});
  EXPECT_EQ(takeBeepCount(), 1u) << "told again with the sound";

  // Snoozed a second time, from the notice that came again.
  at(QTime(9, 10, 20));
  fakes.notifier.invokeSnooze(again);
  tickAt({QTime(9, 15, 20), QTime(9, 20, 20), QTime(9, 25, 20)});
  EXPECT_EQ(takeNotices(), QStringList{"朝会 / 開始 9:05（再通知）"});
  EXPECT_EQ(takeBeepCount(), 1u);
}

// However often a notice is clicked, it comes again once, five minutes after the last
// click; and no more snoozes wait than there are times.
TEST_F(AlertsTest, SnoozesOfOneTimeAreOneAndAllAreFew) {
  tickAt({QTime(9, 4, 59, 990), QTime(9, 5, 0)});
  ASSERT_EQ(fakes.notifier.notices.size(), 2u);
  const TimeReached first = fakes.notifier.notices.front();
  takeNotices();
  at(QTime(9, 5, 10));
  for (int i = 0; i < 3000; ++i) fakes.notifier.invokeSnooze(first);
  at(QTime(9, 6, 0));
  fakes.notifier.invokeSnooze(first);
  tickAt({QTime(9, 10, 10), QTime(9, 10, 59, 990)});
  EXPECT_EQ(takeNotices(), QStringList()) << "moved on by the last click";
  tickAt({QTime(9, 11, 0), QTime(9, 30, 0)});
  EXPECT_EQ(takeNotices(), QStringList{"朝会 / 開始 9:05（再通知）"});

  // Notices of many times (records shown one after another, each its own time): the
  // latest ones wait, the first give way.
  for (const int shown : {0, 11}) {
    SCOPED_TRACE(shown);
    const int hour = shown == 0 ? 11 : 12;
    for (int minute = 0; minute < 12; ++minute) {
      const QByteArray mm = QByteArray::number(minute).rightJustified(2, '0');
      setTimes(1, "10", mm.constData(), "10", "59");
      tickAt({QTime(hour, 0, 0)});
      TimeReached n = first;
      n.timeText = QStringLiteral("10:") + QString::fromLatin1(mm);
      fakes.notifier.invokeSnooze(n);
    }
    const QByteArray mm = QByteArray::number(shown).rightJustified(2, '0');
    setTimes(1, "10", mm.constData(), "10", "59");
    tickAt({QTime(hour, 5, 0), QTime(hour, 5, 1)});
    const QStringList again = takeNotices().filter(QStringLiteral("（再通知）"));
    const QStringList expected =
        shown == 0 ? QStringList() : QStringList{QStringLiteral("朝会 / 開始 10:11（再通知）")};
    EXPECT_EQ(again, expected) << "the first snoozes gave way; the latest one is given";
  }
}

// A snooze is given only while what it was for is still so: the notices on, and the
// same event at the same time, in its slot or, once a new day has reordered the slots,
// in another.
TEST_F(AlertsTest, ASnoozeOfATimeMovedRemovedOrSilencedIsDropped) {
  struct Case {
    const char* name;
    std::function<void(AlertsTest&)> change;
    bool given;
  };
  const Case cases[] = {
      {"moved", [](AlertsTest& t) { t.setTimes(1, "9", "15", "10", "00"); }, false},
      {"removed", [](AlertsTest& t) { t.setSlotCount(0); }, false},
      {"notices off", [](AlertsTest& t) { t.program.notices().setTimesNoticed(false); }, false},
      {"another event at its time",
       [](AlertsTest& t) { t.main.slot(1).frame.setCaption(QStringLiteral("別件")); }, false},
      {"in another slot",
       [](AlertsTest& t) {
         t.main.slot(1).frame.setCaption(QStringLiteral("日報"));
         t.setTimes(1, "8", "00", "8", "30");
         t.main.slot(3).frame.setCaption(QStringLiteral("朝会"));
         t.setTimes(3, "9", "05", "10", "00");
       },
       true},
      {"unchanged", [](AlertsTest&) {}, true},
  };
  tickAt({QTime(9, 4, 59, 990), QTime(9, 5, 0)});
  const TimeReached first = fakes.notifier.notices.front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    takeNotices();
    program.notices().setTimesNoticed(true);
    // The day as it was, the clock set back to just after the notice.
    setSlotCount(3);
    setTimes(1, "9", "05", "10", "00");
    setTimes(3, "17", "00", "23", "59");
    main.slot(1).frame.setCaption(QStringLiteral("朝会"));
    main.slot(3).frame.setCaption(QStringLiteral("日報"));
    tickAt({QTime(9, 6, 0)});
    fakes.notifier.invokeSnooze(first);
    c.change(*this);
    tickAt({QTime(9, 11, 0), QTime(9, 11, 1)});
    const bool given = !takeNotices().filter(QStringLiteral("（再通知）")).isEmpty();
    EXPECT_EQ(given, c.given);
  }
}

TEST_F(AlertsTest, NoSnoozeAfterTheDayEnds) {
  tickAt({QTime(23, 58, 59, 990), QTime(23, 59, 0)});
  ASSERT_EQ(fakes.notifier.notices.size(), 1u);
  const TimeReached end = fakes.notifier.notices.front();
  at(QTime(23, 56, 0));  // five minutes on is tomorrow
  fakes.notifier.invokeSnooze(end);
  at(QTime(23, 59, 30));
  fakes.notifier.invokeSnooze(end);
  takeNotices();
  tickAt({QTime(23, 59, 59)});
  at(today().addDays(1), QTime(0, 4, 30));
  tick();
  EXPECT_EQ(takeNotices(), QStringList());
}

// A snooze due before midnight whose moment no tick reached that day (the machine
// slept through it) is not given on a later day, not even at its time of day.
TEST_F(AlertsTest, ASnoozeDueBeforeMidnightIsNotGivenTheNextDay) {
  tickAt({QTime(9, 4, 59, 990), QTime(9, 5, 0)});
  ASSERT_FALSE(fakes.notifier.notices.empty());
  const TimeReached first = fakes.notifier.notices.front();
  at(QTime(23, 50, 0));
  fakes.notifier.invokeSnooze(first);
  takeNotices();
  for (const QTime& t : {QTime(0, 1, 0), QTime(23, 55, 0), QTime(23, 55, 1)}) {
    at(today().addDays(1), t);
    tick();
  }
  EXPECT_EQ(takeNotices(), QStringList());
}

// Set back to yesterday evening and then returned to today: yesterday's times tell
// nothing (today's schedule is shown), today's reminders and notices already given
// are not given again, and today's times still to come alert at their second.
TEST_F(AlertsTest, AfterTheClockVisitedYesterdayTodaysAlertsAreTheirOwn) {
  program.run(u"MNUNR(2)");
  tickAt({QTime(8, 59, 59, 990), QTime(9, 0, 0), QTime(9, 4, 59, 990), QTime(9, 5, 0)});
  EXPECT_EQ(takeNotices().size(), 4u);

  for (const QTime& t : {QTime(20, 0, 0), QTime(23, 58, 59, 990), QTime(23, 59, 0)}) {
    at(today().addDays(-1), t);
    tick();
  }
  EXPECT_EQ(takeNotices(), QStringList());

  tickAt({QTime(8, 59, 59, 990), QTime(9, 0, 0), QTime(9, 4, 59, 990), QTime(9, 5, 0),
          QTime(9, 5, 1)});
  EXPECT_EQ(takeNotices(), QStringList());
  tickAt({QTime(9, 59, 59, 990), QTime(10, 0, 0)});
  EXPECT_EQ(takeNotices(), QStringList{"朝会 / 終了 10:00"});
  EXPECT_EQ(texts(), QStringList());
}

TEST(NoticeChoices, AreRememberedForTheNextRun) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const QString path = config.filePath(QStringLiteral("vemra/vemra.conf"));
  test::TestServices fakes;
  {
    FileSettings settings(path);
    Services services = fakes.services();
    ProgramModel first(Services{services.clock, services.prompter, services.beeper,
                                services.notifier, services.files, settings, services.links});
    EXPECT_TRUE(first.main().menuItem(u"MNUNT").isChecked());
    EXPECT_TRUE(first.main().menuItem(u"MNUNR(0)").isChecked());
    first.run(u"MNUNR(3)");
    first.run(u"MNUNT");
  }
  FileSettings settings(path);
  Services services = fakes.services();
  ProgramModel second(Services{services.clock, services.prompter, services.beeper,
                               services.notifier, services.files, settings, services.links});
  EXPECT_FALSE(second.main().menuItem(u"MNUNT").isChecked());
  EXPECT_FALSE(second.main().menuItem(u"MNUNR(0)").isChecked());
  EXPECT_TRUE(second.main().menuItem(u"MNUNR(3)").isChecked());
  EXPECT_EQ(second.notices().reminderMinutes(), 10);
  EXPECT_FALSE(second.notices().timesNoticed());
}

TEST(NoticeChoices, AStrangeStoredValueMeansTheDefault) {
  test::TestServices fakes;
  fakes.settings.setValue(QStringLiteral("notices/reminderMinutes"), 7);
  fakes.settings.setValue(QStringLiteral("notices/times"), QStringLiteral("vielleicht"));
  ProgramModel program(fakes.services());
  EXPECT_EQ(program.notices().reminderMinutes(), 0);
  EXPECT_TRUE(program.main().menuItem(u"MNUNR(0)").isChecked());
}

}  // namespace
}  // namespace vemra
