#include "calendar/day_events.h"

#include "calendar_files.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

using namespace Qt::StringLiterals;

namespace vemra {

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CalendarSlot; inside the unnamed namespace below it would not be found, and a failed comparison
// would print raw bytes. Minutes are not padded: 9:05 prints as 9:5.
void PrintTo(const CalendarSlot& s, std::ostream* os) {
  *os << '"' << s.name.toStdString() << "\" " << s.startHour << ':' << s.startMinute << "-"
      << s.endHour << ':' << s.endMinute;
}

namespace {

// One row: the file and day to read, the zone to see them from, and the slots in the order they
// must come back.
struct CalendarCase {
  const char* name;
  const char* file;
  QDate day;
  const char* zone;
  std::vector<CalendarSlot> expected;
  // Counts events that belong to the day but found no slot, as in SevenMeetings with five slots
  // and 2 more. The rows for an all-day and for a cancelled event keep the default 0, so such
  // events must not be counted here.
  int leftOut = 0;
};

// The name is taken as given, so a row has to spell it already shortened. Kana and kanji count as
// two bytes: the seven characters of 定例ミーティン make 14, and the fifteenth byte would be half of the
// next character, so it is dropped.
CalendarSlot slot(const char* name, int sh, int sm, int eh, int em) {
  return {QString::fromUtf8(name), sh, sm, eh, em};
}

class CalendarTable : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTable, GivesTheDaysTimedEvents) {
  const CalendarCase& c = GetParam();
  const QByteArray bytes = test::calendarFile(c.file);
  ASSERT_FALSE(bytes.isEmpty()) << c.file;
  const QTimeZone zone(c.zone);
  ASSERT_TRUE(zone.isValid()) << c.zone;
  const DayEvents events = eventsOfDay(bytes, c.day, zone);
  EXPECT_EQ(events.error, CalendarReadError::None);
  EXPECT_EQ(events.daySlots, c.expected);
  EXPECT_EQ(events.leftOut, c.leftOut);
}

// A day of winter time in Berlin, one hour ahead of UTC. The rows for 2 April lie after the change
// to summer time, so a 10:00 meeting in Berlin is 18:00 in Tokyo on this day but 17:00 on that
// one.
const QDate kTuesday(2024, 3, 5);

INSTANTIATE_TEST_SUITE_P(
    Calendars, CalendarTable,
    ::testing::Values(
        // The zone's own VTIMEZONE; a name of 16 bytes keeps its first 15.
        CalendarCase{"TokyoInJapanese",
                     "tokyo_japanese.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("朝会", 9, 0, 9, 15), slot("定例ミーティン", 10, 0, 11, 30),
                      slot("昼休み", 12, 0, 13, 0)}},
        CalendarCase{"TokyoSeenFromBerlin",
                     "tokyo_japanese.ics",
                     kTuesday,
                     "Europe/Berlin",
                     {slot("朝会", 1, 0, 1, 15), slot("定例ミーティン", 2, 0, 3, 30),
                      slot("昼休み", 4, 0, 5, 0)}},
        CalendarCase{"UtcInTokyo",
                     "utc_times.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Early standup", 8, 0, 8, 30), slot("Call with Londo", 9, 0, 10, 30)}},
        CalendarCase{"UtcInUtc",
                     "utc_times.ics",
                     kTuesday,
                     "UTC",
                     {slot("Call with Londo", 0, 0, 1, 30), slot("Next morning in", 16, 0, 17, 0)}},
        // Floating times are the wall clock wherever the user is; DURATION gives the
        // end, and neither DTEND nor DURATION ends the event at its start.
        CalendarCase{
            "FloatingInNewYork",
            "floating.ics",
            kTuesday,
            "America/New_York",
            {slot("", 8, 0, 8, 0), slot("Dentist", 9, 30, 10, 15), slot("Gym", 17, 0, 17, 45)}},
        CalendarCase{
            "FloatingInTokyo",
            "floating.ics",
            kTuesday,
            "Asia/Tokyo",
            {slot("", 8, 0, 8, 0), slot("Dentist", 9, 30, 10, 15), slot("Gym", 17, 0, 17, 45)}},
        CalendarCase{"WeeklyInstance",
                     "weekly_exceptions.ics",
                     kTuesday,
                     "Europe/Berlin",
                     {slot("Weekly sync", 10, 0, 11, 0)}},
        CalendarCase{"WeeklyCancelledByExdate",
                     "weekly_exceptions.ics",
                     QDate(2024, 3, 12),
                     "Europe/Berlin",
                     {}},
        CalendarCase{"WeeklyMovedWithinTheDay",
                     "weekly_exceptions.ics",
                     QDate(2024, 3, 19),
                     "Europe/Berlin",
                     {slot("Weekly sync (mo", 14, 0, 15, 0)}},
        CalendarCase{
            "WeeklyMovedAway", "weekly_exceptions.ics", QDate(2024, 3, 26), "Europe/Berlin", {}},
        CalendarCase{"WeeklyMovedHere",
                     "weekly_exceptions.ics",
                     QDate(2024, 3, 27),
                     "Europe/Berlin",
                     {slot("Weekly sync", 9, 0, 10, 0)}},
        CalendarCase{"WeeklyAfterSummerTime",
                     "weekly_exceptions.ics",
                     QDate(2024, 4, 2),
                     "Europe/Berlin",
                     {slot("Weekly sync", 10, 0, 11, 0)}},
        CalendarCase{"WeeklySeenFromTokyoInWinter",
                     "weekly_exceptions.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Weekly sync", 18, 0, 19, 0)}},
        CalendarCase{"WeeklySeenFromTokyoInSummer",
                     "weekly_exceptions.ics",
                     QDate(2024, 4, 2),
                     "Asia/Tokyo",
                     {slot("Weekly sync", 17, 0, 18, 0)}},
        CalendarCase{"WeeklyNotOnWednesday",
                     "weekly_exceptions.ics",
                     QDate(2024, 3, 6),
                     "Europe/Berlin",
                     {}},
        CalendarCase{"WeeklyNotBeforeItsStart",
                     "weekly_exceptions.ics",
                     QDate(2023, 12, 26),
                     "Europe/Berlin",
                     {}},
        // The timed event's TZID has no VTIMEZONE in the file: the system's zone database.
        CalendarCase{"AllDayHolidayLeftOut",
                     "holiday.ics",
                     QDate(2024, 3, 20),
                     "Asia/Tokyo",
                     {slot("お花見", 11, 0, 14, 0)}},
        CalendarCase{"CancelledLeftOut",
                     "cancelled.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Budget review", 14, 0, 15, 0)}},
        CalendarCase{"SevenMeetings",
                     "seven_meetings.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Inbox", 9, 0, 9, 30), slot("Standup", 9, 30, 10, 0),
                      slot("Pairing", 9, 30, 10, 30), slot("Design", 11, 0, 12, 0),
                      slot("One on one", 13, 0, 13, 30), slot("Vendor call", 14, 0, 15, 0),
                      slot("Retro", 16, 0, 17, 0)}},
        // In the order they start, whenever they end.
        CalendarCase{"OrderedByStartNotEnd",
                     "long_and_short.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Shift", 8, 0, 17, 0), slot("Morning block", 9, 0, 12, 0),
                      slot("Quick sync", 9, 30, 10, 0), slot("Review", 10, 0, 10, 30),
                      slot("Check-in", 11, 0, 11, 15), slot("Lunch talk", 13, 0, 14, 0)}},
        // The day ends before the next day's 00:00: an end there is 24:00, a start
        // there is the next day's.
        CalendarCase{"PastMidnight",
                     "past_midnight.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Release night", 22, 0, 24, 0), slot("Until midnight", 23, 0, 24, 0)}},
        CalendarCase{"PastMidnightNotOnTheNextDay",
                     "past_midnight.ics",
                     QDate(2024, 3, 6),
                     "Asia/Tokyo",
                     {slot("From midnight", 0, 0, 1, 0)}},
        // Each period of INTERVAL counts from DTSTART, whatever day is asked for.
        CalendarCase{"RecurringTuesday",
                     "recurring.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Ten mornings", 7, 0, 7, 30), slot("Anniversary", 8, 30, 8, 45),
                      slot("Stretch", 15, 0, 15, 0)}},
        CalendarCase{"RecurringRdate",
                     "recurring.ics",
                     QDate(2024, 3, 7),
                     "Asia/Tokyo",
                     {slot("Ten mornings", 7, 0, 7, 30), slot("Biweekly 1on1", 15, 0, 16, 0),
                      slot("Stretch", 17, 0, 17, 0)}},
        CalendarCase{"RecurringAfterCountAndUntil",
                     "recurring.ics",
                     QDate(2024, 3, 11),
                     "Asia/Tokyo",
                     {slot("Stretch", 21, 0, 21, 0)}},
        CalendarCase{"RecurringEveryOtherMonth",
                     "recurring.ics",
                     QDate(2024, 3, 12),
                     "Asia/Tokyo",
                     {slot("Board meeting", 11, 0, 13, 0), slot("Stretch", 22, 0, 22, 0)}},
        CalendarCase{"RecurringEveryOtherWeek",
                     "recurring.ics",
                     QDate(2024, 3, 14),
                     "Asia/Tokyo",
                     {slot("Biweekly 1on1", 15, 0, 16, 0)}},
        CalendarCase{"RecurringNotInTheOffMonth",
                     "recurring.ics",
                     QDate(2024, 2, 13),
                     "Asia/Tokyo",
                     {slot("Until Monday", 18, 0, 19, 0), slot("Stretch", 19, 0, 19, 0)}},
        // 40 characters keep 15; an emoji becomes "?"; a line break a space; 〜 and ￥
        // come back as the record holds them.
        CalendarCase{"LongAndEmojiSummaries",
                     "long_summaries.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Quarterly plann", 9, 0, 10, 0), slot("? Team lunch ?", 12, 0, 13, 0),
                      slot("Sync with ops", 15, 0, 15, 30), slot("￥５００～の会", 16, 0, 17, 0)}}),
    test::CaseName());

// Nine events, three pairs of them overlapping: all of them, each with its details
// beside it (an instance moved by an override has the override's).
TEST(DayOfNine, IsReadWholeWithEachEventsDetails) {
  const QByteArray bytes = test::calendarFile("nine_events.ics");
  ASSERT_FALSE(bytes.isEmpty());
  const DayEvents events = eventsOfDay(bytes, kTuesday, QTimeZone("Asia/Tokyo"));
  EXPECT_EQ(events.error, CalendarReadError::None);
  EXPECT_EQ(events.leftOut, 0);
  const QString ann = QStringLiteral("ann@example.com");
  const struct {
    CalendarSlot slot;
    SlotDetails details;
  } expected[] = {
      {slot("Standup", 9, 0, 9, 30),
       {u"Standup"_s, u"Room 3"_s, QUrl(u"https://meet.google.com/abc-defg-hij"_s), false, {}}},
      {slot("Customer call w", 9, 15, 10, 0),
       {u"Customer call with a very long name indeed"_s,
        {},
        QUrl(u"https://meet.google.com/xyz-abcd-efg"_s),
        false,
        {ann}}},
      {slot("Focus time", 10, 0, 11, 0), {u"Focus time"_s, {}, {}, true, {}}},
      {slot("Design review", 10, 30, 11, 30),
       {u"Design review"_s,
        {},
        QUrl(u"https://us02web.zoom.us/j/123?pwd=abc"_s),
        false,
        {u"bob@example.com"_s}}},
      {slot("昼休み", 12, 0, 13, 0), {u"昼休み"_s, {}, {}, false, {}}},
      {slot("Weekly sync (mo", 13, 0, 14, 0),
       {u"Weekly sync (moved)"_s,
        u"Room 5"_s,
        QUrl(u"https://teams.microsoft.com/l/meetup-join/19%3ameeting_1"_s),
        false,
        {}}},
      {slot("Vendor", 14, 0, 15, 0),
       {u"Vendor"_s, {}, QUrl(u"https://example.com/vendor"_s), false, {}}},
      {slot("Interview", 14, 30, 15, 30),
       {u"Interview"_s,
        u"https://acme.webex.com/meet/jane"_s,
        QUrl(u"https://acme.webex.com/meet/jane"_s),
        false,
        {ann}}},
      {slot("Retro", 16, 0, 17, 0), {u"Retro"_s, {}, {}, false, {}}},
  };
  ASSERT_EQ(events.daySlots.size(), std::size(expected));
  ASSERT_EQ(events.details.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].details.summary.toStdString());
    EXPECT_EQ(events.daySlots[i], expected[i].slot);
    EXPECT_EQ(events.details[i].summary, expected[i].details.summary);
    EXPECT_EQ(events.details[i].location, expected[i].details.location);
    EXPECT_EQ(events.details[i].meetingLink, expected[i].details.meetingLink);
    EXPECT_EQ(events.details[i].free, expected[i].details.free);
    EXPECT_EQ(events.details[i].declinedBy, expected[i].details.declinedBy);
  }
  EXPECT_EQ(events.ownerAddresses, QStringList{ann});
}

}  // namespace
}  // namespace vemra
