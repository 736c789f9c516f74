#include "calendar/day_events.h"

#include "calendar_files.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vemra {

void PrintTo(const CalendarSlot& s, std::ostream* os) {
  *os << '"' << s.name.toStdString() << "\" " << s.startHour << ':' << s.startMinute << "-"
      << s.endHour << ':' << s.endMinute;
}

namespace {

struct CalendarCase {
  const char* name;
  const char* file;
  QDate day;
  const char* zone;
  std::vector<CalendarSlot> expected;
  int leftOut = 0;
};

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
                      slot("One on one", 13, 0, 13, 30)},
                     2},
        // The five first to start are kept, in the order they start, whenever they end.
        CalendarCase{"KeptAndOrderedByStartNotEnd",
                     "long_and_short.ics",
                     kTuesday,
                     "Asia/Tokyo",
                     {slot("Shift", 8, 0, 17, 0), slot("Morning block", 9, 0, 12, 0),
                      slot("Quick sync", 9, 30, 10, 0), slot("Review", 10, 0, 10, 30),
                      slot("Check-in", 11, 0, 11, 15)},
                     1},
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

}  // namespace
}  // namespace vemra
