// What a new reading of the calendars does to the window and its alerts, through the
// whole program: the application's own follower over the fake source, the iCalendar
// core in this process behind the fake parser, and the fake clock walked minute by
// minute through the day's times.
#include "app/calendar_follower.h"
#include "platform/notice_text.h"
#include "tests/support/app_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <functional>

namespace vemra::test {
namespace {

// Floating times: read as wall-clock time wherever the test runs.
const char kStandup[] =
    "BEGIN:VEVENT\r\nUID:standup@x\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240301T090000\r\n"
    "DTEND:20240301T093000\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Standup\r\n";
const char kReview[] =
    "BEGIN:VEVENT\r\nUID:review@x\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240305T100000\r\n"
    "DTEND:20240305T110000\r\nSUMMARY:Review\r\n";
const char kRetro[] =
    "BEGIN:VEVENT\r\nUID:retro@x\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240305T140000\r\n"
    "DTEND:20240305T150000\r\nSUMMARY:Retro\r\n";
const char kEnd[] = "END:VEVENT\r\n";

QByteArray calendar(const QByteArray& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}
QByteArray event(const char* begin, const QByteArray& more = {}) { return begin + more + kEnd; }
// The day first read: Standup 9:00-9:30 (every day), Review 10:00-11:00, Retro 14:00-15:00.
QByteArray workDay() { return calendar(event(kStandup) + event(kReview) + event(kRetro)); }

// The next reading of the work calendar, and what a second calendar says (none: no
// second calendar), at 9:02, after Standup's start was told and snoozed at 9:01. Then
// the window's slots, and every alert from 9:03 to 18:00.
struct ReadingCase {
  const char* name;
  QByteArray work;
  QByteArray home;
  QStringList window;  // the slots shown
  QStringList alerts;
};

const QString kWork = QStringLiteral("/home/ann/work.ics");
const QString kHome = QStringLiteral("/home/ann/home.ics");

class CalendarReadings : public AppFixture, public ::testing::WithParamInterface<ReadingCase> {
 protected:
  void at(QTime time) {
    fakes.clock.set(QDate(2024, 3, 5), time);
    app.tick();
  }
  // Ticks at each minute's start from `from` to `to`.
  void walk(QTime from, QTime to) {
    for (QTime t = from; t <= to && t.isValid(); t = t.addSecs(60)) at(t);
  }
  QStringList shownSlots() {
    QStringList texts;
    const int count = model().slotCountSelection().selected() + 1;
    for (int k = 1; k <= count; ++k) {
      SlotControls& s = model().slot(k);
      texts << QStringLiteral("%1 %2:%3-%4:%5")
                   .arg(s.frame.caption(), s.startHour.caption(), s.startMinute.caption(),
                        s.endHour.caption(), s.endMinute.caption());
    }
    return texts;
  }
  QStringList takeAlerts() {
    QStringList alerts;
    for (const TimeReached& n : fakes.notifier.notices) {
      const QString body = noticeBody(n);
      alerts << noticeSummary(n) + (body.isEmpty() ? QString() : QStringLiteral(" / ") + body);
    }
    fakes.notifier.notices.clear();
    return alerts;
  }
};

TEST_P(CalendarReadings, LeaveTheWindowAndAlertsAsTheCalendarsSayNow) {
  const ReadingCase& c = GetParam();
  fakes.dayParser.readWith(readInSystemZone);
  app.program().notices().setReminderMinutes(5);
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0));
  app.follower()->follow({kWork});
  ASSERT_TRUE(fakes.calendars.answerBytesFor(kWork, workDay()));
  ASSERT_EQ(shownSlots(),
            (QStringList{"Standup 9:00-9:30", "Review 10:00-11:00", "Retro 14:00-15:00"}));
  walk(QTime(8, 1), QTime(9, 1));
  ASSERT_FALSE(fakes.notifier.notices.empty());
  const TimeReached standup = fakes.notifier.notices.back();
  ASSERT_EQ(takeAlerts(), (QStringList{"あと5分: Standup（開始 9:00）", "Standup / 開始 9:00"}));
  fakes.notifier.invokeSnooze(standup);  // due 9:06

  at(QTime(9, 2));
  fakes.calendars.change(kWork);
  ASSERT_TRUE(fakes.calendars.answerBytesFor(kWork, c.work));
  if (!c.home.isEmpty()) {
    app.follower()->add(kHome);
    ASSERT_TRUE(fakes.calendars.answerBytesFor(kHome, c.home));
  }
  EXPECT_EQ(shownSlots(), c.window);
  takeAlerts();
  walk(QTime(9, 3), QTime(18, 0));
  EXPECT_EQ(takeAlerts(), c.alerts);
  EXPECT_TRUE(fakes.notifier.texts.empty()) << "no calendar failed, no time was missed";
}

const QStringList kStandupLeft = {
    "あと5分: Review（開始 10:00）", "Review / 開始 10:00", "Review / 終了 11:00",
    "あと5分: Retro（開始 14:00）",  "Retro / 開始 14:00",  "Retro / 終了 15:00",
};

INSTANTIATE_TEST_SUITE_P(
    Readings, CalendarReadings,
    ::testing::Values(
        ReadingCase{"Unchanged",
                    workDay(),
                    {},
                    {"Standup 9:00-9:30", "Review 10:00-11:00", "Retro 14:00-15:00"},
                    {"Standup / 開始 9:00（再通知）", "Standup / 終了 9:30",
                     "あと5分: Review（開始 10:00）", "Review / 開始 10:00", "Review / 終了 11:00",
                     "あと5分: Retro（開始 14:00）", "Retro / 開始 14:00", "Retro / 終了 15:00"}},
        ReadingCase{"Deleted",
                    calendar(event(kStandup) + event(kRetro)),
                    {},
                    {"Standup 9:00-9:30", "Retro 14:00-15:00"},
                    {"Standup / 開始 9:00（再通知）", "Standup / 終了 9:30",
                     "あと5分: Retro（開始 14:00）", "Retro / 開始 14:00", "Retro / 終了 15:00"}},
        ReadingCase{
            "CancelledByStatus",
            calendar(event(kStandup) + event(kReview, "STATUS:CANCELLED\r\n") + event(kRetro)),
            {},
            {"Standup 9:00-9:30", "Retro 14:00-15:00"},
            {"Standup / 開始 9:00（再通知）", "Standup / 終了 9:30", "あと5分: Retro（開始 14:00）",
             "Retro / 開始 14:00", "Retro / 終了 15:00"}},
        // Today's Standup taken out of the series: its end and its snooze go with it.
        ReadingCase{"CancelledByExdate",
                    calendar(event(kStandup, "EXDATE:20240305T090000\r\n") + event(kReview) +
                             event(kRetro)),
                    {},
                    {"Review 10:00-11:00", "Retro 14:00-15:00"},
                    kStandupLeft},
        ReadingCase{"CancelledInstance",
                    calendar(event(kStandup) + event(kReview) + event(kRetro) +
                             "BEGIN:VEVENT\r\nUID:standup@x\r\nDTSTAMP:20240302T000000Z\r\n"
                             "RECURRENCE-ID:20240305T090000\r\nDTSTART:20240305T090000\r\n"
                             "DTEND:20240305T093000\r\nSUMMARY:Standup\r\nSTATUS:CANCELLED\r\n"
                             "END:VEVENT\r\n"),
                    {},
                    {"Review 10:00-11:00", "Retro 14:00-15:00"},
                    kStandupLeft},
        ReadingCase{"MovedEarlier",
                    calendar(event(kStandup) +
                             "BEGIN:VEVENT\r\nUID:review@x\r\nDTSTAMP:20240302T000000Z\r\n"
                             "DTSTART:20240305T094500\r\nDTEND:20240305T104500\r\n"
                             "SUMMARY:Review\r\nEND:VEVENT\r\n" +
                             event(kRetro)),
                    {},
                    {"Standup 9:00-9:30", "Review 9:45-10:45", "Retro 14:00-15:00"},
                    {"Standup / 開始 9:00（再通知）", "Standup / 終了 9:30",
                     "あと5分: Review（開始 9:45）", "Review / 開始 9:45", "Review / 終了 10:45",
                     "あと5分: Retro（開始 14:00）", "Retro / 開始 14:00", "Retro / 終了 15:00"}},
        ReadingCase{"MovedLater",
                    calendar(event(kStandup) + event(kReview) +
                             "BEGIN:VEVENT\r\nUID:retro@x\r\nDTSTAMP:20240302T000000Z\r\n"
                             "DTSTART:20240305T163000\r\nDTEND:20240305T173000\r\n"
                             "SUMMARY:Retro\r\nEND:VEVENT\r\n"),
                    {},
                    {"Standup 9:00-9:30", "Review 10:00-11:00", "Retro 16:30-17:30"},
                    {"Standup / 開始 9:00（再通知）", "Standup / 終了 9:30",
                     "あと5分: Review（開始 10:00）", "Review / 開始 10:00", "Review / 終了 11:00",
                     "あと5分: Retro（開始 16:30）", "Retro / 開始 16:30", "Retro / 終了 17:30"}},
        // Nothing timed today (only an event of tomorrow): the clock alone, no alert.
        ReadingCase{"DayEmptied",
                    calendar("BEGIN:VEVENT\r\nUID:later@x\r\nDTSTAMP:20240302T000000Z\r\n"
                             "DTSTART:20240306T100000\r\nDTEND:20240306T110000\r\n"
                             "SUMMARY:Tomorrow\r\nEND:VEVENT\r\n"),
                    {},
                    {},
                    {}},
        ReadingCase{
            "SecondCalendarOverlapping",
            workDay(),
            calendar("BEGIN:VEVENT\r\nUID:dentist@home\r\nDTSTAMP:20240301T000000Z\r\n"
                     "DTSTART:20240305T103000\r\nDTEND:20240305T113000\r\n"
                     "SUMMARY:Dentist\r\nEND:VEVENT\r\n"),
            {"Standup 9:00-9:30", "Review 10:00-11:00", "Dentist 10:30-11:30", "Retro 14:00-15:00"},
            {"Standup / 開始 9:00（再通知）", "Standup / 終了 9:30",
             "あと5分: Review（開始 10:00）", "Review / 開始 10:00",
             "あと5分: Dentist（開始 10:30）", "Dentist / 開始 10:30", "Review / 終了 11:00",
             "Dentist / 終了 11:30", "あと5分: Retro（開始 14:00）", "Retro / 開始 14:00",
             "Retro / 終了 15:00"}},
        // The same meeting in both calendars (an invitation kept in each): once.
        ReadingCase{"SecondCalendarWithTheSameEvent",
                    workDay(),
                    calendar(event(kReview)),
                    {"Standup 9:00-9:30", "Review 10:00-11:00", "Retro 14:00-15:00"},
                    {"Standup / 開始 9:00（再通知）", "Standup / 終了 9:30",
                     "あと5分: Review（開始 10:00）", "Review / 開始 10:00", "Review / 終了 11:00",
                     "あと5分: Retro（開始 14:00）", "Retro / 開始 14:00", "Retro / 終了 15:00"}}),
    CaseName());

}  // namespace
}  // namespace vemra::test
