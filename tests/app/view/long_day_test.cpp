// A calendar day of more than five events, through the whole program: the events that
// concern the user, five at a time, the next coming in a minute after one ended, and
// every time told once, walked minute by minute with the fake clock.
#include "app/calendar_follower.h"
#include "app/calendar_preferences.h"
#include "platform/notice_text.h"
#include "tests/support/app_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <map>

namespace vemra::test {
namespace {

QByteArray vevent(const char* uid, const char* start, const char* end, const char* summary,
                  const QByteArray& more = {}) {
  return QByteArray("BEGIN:VEVENT\r\nUID:") + uid + "\r\nDTSTAMP:20240301T000000Z\r\n" +
         "DTSTART:20240305T" + start + "00\r\nDTEND:20240305T" + end + "00\r\nSUMMARY:" + summary +
         "\r\n" + more + "END:VEVENT\r\n";
}

const QByteArray kAnn = "ORGANIZER:mailto:lead@example.com\r\n";
QByteArray attending(const char* partstat) {
  return kAnn + "ATTENDEE;PARTSTAT=" + partstat + ":mailto:ann@example.com\r\n" +
         "ATTENDEE;PARTSTAT=ACCEPTED:mailto:lead@example.com\r\n";
}

// Nine events, floating (wall-clock time wherever the test runs). The calendar names
// its owner, whom the program takes for the user. Focus time is marked free, and the
// user declined the 1on1.
QByteArray nineEvents() {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
         "X-WR-CALNAME:ann@example.com\r\n" +
         vevent("focus", "0830", "1200", "Focus", "TRANSP:TRANSPARENT\r\n") +
         vevent("standup", "0900", "0930", "Standup", attending("ACCEPTED")) +
         vevent("sync", "0915", "0945", "Sync") + vevent("review", "1000", "1030", "Review") +
         vevent("1on1", "1100", "1130", "1on1", attending("DECLINED")) +
         vevent("design", "1115", "1200", "Design", attending("TENTATIVE")) +
         vevent("planning", "1400", "1500", "Planning") +
         vevent("vendor", "1430", "1530", "Vendor") + vevent("retro", "1600", "1630", "Retro") +
         "END:VCALENDAR\r\n";
}

struct LongDayCase {
  const char* name;
  ConcernOptions options;
  // The slots' names from each time on (each taken at that minute's first tick).
  std::map<QTime, QStringList> windows;
  QStringList alerts;  // from 8:00 to 18:00
};

class LongDay : public AppFixture, public ::testing::WithParamInterface<LongDayCase> {
 protected:
  QStringList shownNames() {
    QStringList names;
    const int count = model().slotCountSelection().selected() + 1;
    for (int k = 1; k <= count; ++k) names << model().slot(k).frame.caption();
    return names;
  }
};

TEST_P(LongDay, ShowsWhatIsNextForTheUserAndTellsEachTimeOnce) {
  const LongDayCase& c = GetParam();
  fakes.dayParser.readWith(readInSystemZone);
  ASSERT_TRUE(app.preferences());
  app.preferences()->setShowFree(c.options.showFree);
  app.preferences()->setShowDeclined(c.options.showDeclined);
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0));
  const QString work = QStringLiteral("/home/ann/work.ics");
  app.follower()->follow({work});
  ASSERT_TRUE(fakes.calendars.answerBytesFor(work, nineEvents()));
  EXPECT_EQ(app.preferences()->addresses(), QStringList{QStringLiteral("ann@example.com")});

  QStringList expected = c.windows.begin()->second;
  for (QTime t(8, 0); t <= QTime(18, 0) && t.isValid(); t = t.addSecs(60)) {
    fakes.clock.set(QDate(2024, 3, 5), t);
    app.tick();
    if (const auto it = c.windows.find(t); it != c.windows.end()) expected = it->second;
    ASSERT_EQ(shownNames(), expected) << "at " << t.toString().toStdString();
  }
  QStringList alerts;
  for (const TimeReached& n : fakes.notifier.notices)
    alerts << noticeSummary(n) + QStringLiteral(" / ") + noticeBody(n);
  EXPECT_EQ(alerts, c.alerts);
  EXPECT_TRUE(fakes.notifier.texts.empty()) << "no time was missed, no calendar failed";
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, LongDay,
    ::testing::Values(
        LongDayCase{"FreeAndDeclinedLeftOut",
                    {},
                    {{QTime(8, 0), {"Standup", "Sync", "Review", "Design", "Planning"}},
                     {QTime(9, 31), {"Sync", "Review", "Design", "Planning", "Vendor"}},
                     {QTime(9, 46), {"Review", "Design", "Planning", "Vendor", "Retro"}}},
                    {"Standup / 開始 9:00", "Sync / 開始 9:15", "Standup / 終了 9:30",
                     "Sync / 終了 9:45", "Review / 開始 10:00", "Review / 終了 10:30",
                     "Design / 開始 11:15", "Design / 終了 12:00", "Planning / 開始 14:00",
                     "Vendor / 開始 14:30", "Planning / 終了 15:00", "Vendor / 終了 15:30",
                     "Retro / 開始 16:00", "Retro / 終了 16:30"}},
        LongDayCase{"FreeAndDeclinedShown",
                    {true, true},
                    {{QTime(8, 0), {"Focus", "Standup", "Sync", "Review", "1on1"}},
                     {QTime(9, 31), {"Focus", "Sync", "Review", "1on1", "Design"}},
                     {QTime(9, 46), {"Focus", "Review", "1on1", "Design", "Planning"}},
                     {QTime(10, 31), {"Focus", "1on1", "Design", "Planning", "Vendor"}},
                     {QTime(11, 31), {"Focus", "Design", "Planning", "Vendor", "Retro"}}},
                    {"Focus / 開始 8:30", "Standup / 開始 9:00", "Sync / 開始 9:15",
                     "Standup / 終了 9:30", "Sync / 終了 9:45", "Review / 開始 10:00",
                     "Review / 終了 10:30", "1on1 / 開始 11:00", "Design / 開始 11:15",
                     "1on1 / 終了 11:30", "Focus / 終了 12:00", "Design / 終了 12:00",
                     "Planning / 開始 14:00", "Vendor / 開始 14:30", "Planning / 終了 15:00",
                     "Vendor / 終了 15:30", "Retro / 開始 16:00", "Retro / 終了 16:30"}}),
    CaseName{});

// A day of free events alone leaves the window as it is, until they may be shown: the
// check box takes the day at once.
TEST_F(LongDay, ShowingFreeEventsTakesTheDayAtOnce) {
  fakes.dayParser.readWith(readInSystemZone);
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0));
  const QString work = QStringLiteral("/home/ann/work.ics");
  app.follower()->follow({work});
  ASSERT_TRUE(fakes.calendars.answerBytesFor(
      work, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" +
                vevent("focus", "0830", "1200", "Focus", "TRANSP:TRANSPARENT\r\n") +
                "END:VCALENDAR\r\n"));
  EXPECT_EQ(model().slotCountSelection().selected(), -1);
  app.preferences()->setShowFree(true);
  EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Focus")});
  app.preferences()->setShowFree(false);
  EXPECT_EQ(model().slotCountSelection().selected(), -1) << "the clock alone again";
}

// The events' links reach the window's slots: the join item opens the running
// meeting's, and a slot the person has typed over gives none.
TEST_F(LongDay, TheShownSlotsCarryTheirEventsLinks) {
  fakes.dayParser.readWith(readInSystemZone);
  fakes.clock.set(QDate(2024, 3, 5), QTime(9, 10));
  const QString work = QStringLiteral("/home/ann/work.ics");
  app.follower()->follow({work});
  const QByteArray link = "URL:https://meet.google.com/abc-defg-hij\r\n";
  ASSERT_TRUE(fakes.calendars.answerBytesFor(
      work, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" +
                vevent("standup", "0900", "0930", "Standup", link) +
                vevent("review", "1000", "1030", "Review") + "END:VCALENDAR\r\n"));
  app.tick();
  ASSERT_EQ(shownNames(), (QStringList{"Standup", "Review"}));
  ASSERT_TRUE(app.program().slotDetails(1));
  EXPECT_EQ(app.program().slotDetails(1)->meetingLink.host(), QStringLiteral("meet.google.com"));
  EXPECT_EQ(app.program().slotDetails(2)->meetingLink, QUrl());
  app.run(u"MNUKJ");
  EXPECT_EQ(fakes.links.opened,
            (std::vector<QUrl>{QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"))}));
}

}  // namespace
}  // namespace vemra::test
