#include "calendar/day_events.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <ostream>
#include <vector>

namespace vemra {

// Defined with the calendar table (day_events_test.cpp), in the same test binary.
void PrintTo(const CalendarSlot& s, std::ostream* os);

namespace {

// A calendar of one event "Ev" whose time lines are `lines` (one per "\n"). Its
// zones come from the system's zone database.
QByteArray calendarOf(const char* lines) {
  QString text = QStringLiteral(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
      "BEGIN:VEVENT\r\nUID:value@example.com\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Ev\r\n");
  text += QString::fromLatin1(lines).replace(u'\n', QStringLiteral("\r\n"));
  text += QStringLiteral("\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  return text.toUtf8();
}

CalendarSlot ev(int sh, int sm, int eh, int em) { return {QStringLiteral("Ev"), sh, sm, eh, em}; }

// Every table is seen from Tokyo (+09:00 all year) on a winter Tuesday, when Berlin is
// at +01:00 and New York at -05:00: 09:00 in Tokyo is 00:00 UTC, 01:00 in Berlin and
// 19:00 the evening before in New York.
const QDate kDay(2024, 3, 5);
const char* const kZone = "Asia/Tokyo";

struct ValueCase {
  const char* name;
  const char* lines;
  std::vector<CalendarSlot> expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueTypes : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTypes, GiveTheDaysInstances) {
  const ValueCase& c = GetParam();
  const DayEvents events = eventsOfDay(calendarOf(c.lines), kDay, QTimeZone(kZone));
  EXPECT_EQ(events.error, CalendarReadError::None);
  EXPECT_EQ(events.daySlots, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    DtstartDtend, ValueTypes,
    ::testing::Values(
        ValueCase{"Floating", "DTSTART:20240305T090000\nDTEND:20240305T100000", {ev(9, 0, 10, 0)}},
        ValueCase{"ExplicitDateTime",
                  "DTSTART;VALUE=DATE-TIME:20240305T090000\nDTEND;VALUE=DATE-TIME:20240305T100000",
                  {ev(9, 0, 10, 0)}},
        ValueCase{"Utc", "DTSTART:20240305T000000Z\nDTEND:20240305T010000Z", {ev(9, 0, 10, 0)}},
        ValueCase{"WithTzid",
                  "DTSTART;TZID=Europe/Berlin:20240305T010000\n"
                  "DTEND;TZID=Europe/Berlin:20240305T020000",
                  {ev(9, 0, 10, 0)}},
        // Start and end each in their own form.
        ValueCase{"EndInUtc",
                  "DTSTART;TZID=Europe/Berlin:20240305T010000\nDTEND:20240305T013000Z",
                  {ev(9, 0, 10, 30)}},
        ValueCase{"EndInAnotherZone",
                  "DTSTART;TZID=Europe/Berlin:20240305T010000\n"
                  "DTEND;TZID=America/New_York:20240304T200000",
                  {ev(9, 0, 10, 0)}},
        ValueCase{"UtcDateOfTheDayBefore",
                  "DTSTART:20240304T220000Z\nDTEND:20240305T010000Z",
                  {ev(7, 0, 10, 0)}},
        ValueCase{
            "EndPastTheDay", "DTSTART:20240305T230000\nDTEND:20240306T010000", {ev(23, 0, 24, 0)}},
        // Events of whole days are not part of the timed day.
        ValueCase{"AllDay", "DTSTART;VALUE=DATE:20240305\nDTEND;VALUE=DATE:20240306", {}},
        ValueCase{"AllDayWithoutValue", "DTSTART:20240305\nDTEND:20240306", {}},
        ValueCase{"AllDayWithTimedEnd", "DTSTART;VALUE=DATE:20240305\nDTEND:20240305T100000", {}},
        // Malformed ends: the start is read, and the event ends where it starts.
        ValueCase{"DateEndOfTimedStart",
                  "DTSTART:20240305T090000\nDTEND;VALUE=DATE:20240306",
                  {ev(9, 0, 9, 0)}},
        ValueCase{
            "EndBeforeStart", "DTSTART:20240305T090000\nDTEND:20240305T080000", {ev(9, 0, 9, 0)}},
        ValueCase{"NoEnd", "DTSTART:20240305T090000", {ev(9, 0, 9, 0)}},
        ValueCase{"NotOnTheDay", "DTSTART:20240306T090000\nDTEND:20240306T100000", {}}),
    test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Duration, ValueTypes,
    ::testing::Values(
        ValueCase{"HoursMinutes", "DTSTART:20240305T090000\nDURATION:PT1H30M", {ev(9, 0, 10, 30)}},
        ValueCase{"Minutes", "DTSTART:20240305T090000\nDURATION:PT90M", {ev(9, 0, 10, 30)}},
        ValueCase{"Seconds", "DTSTART:20240305T090000\nDURATION:PT2700S", {ev(9, 0, 9, 45)}},
        ValueCase{"HoursMinutesSeconds",
                  "DTSTART:20240305T090000\nDURATION:PT1H15M30S",
                  {ev(9, 0, 10, 15)}},
        ValueCase{"Plus", "DTSTART:20240305T090000\nDURATION:+PT15M", {ev(9, 0, 9, 15)}},
        ValueCase{"Days", "DTSTART:20240305T090000\nDURATION:P1D", {ev(9, 0, 24, 0)}},
        ValueCase{"DaysAndTime", "DTSTART:20240305T090000\nDURATION:P1DT2H", {ev(9, 0, 24, 0)}},
        ValueCase{"Weeks", "DTSTART:20240305T090000\nDURATION:P1W", {ev(9, 0, 24, 0)}},
        ValueCase{"Zero", "DTSTART:20240305T090000\nDURATION:PT0S", {ev(9, 0, 9, 0)}},
        ValueCase{"ZeroDays", "DTSTART:20240305T090000\nDURATION:P0D", {ev(9, 0, 9, 0)}},
        // A negative length is malformed: no length.
        ValueCase{"Negative", "DTSTART:20240305T090000\nDURATION:-PT30M", {ev(9, 0, 9, 0)}},
        ValueCase{"NegativeWeeks", "DTSTART:20240305T090000\nDURATION:-P1W", {ev(9, 0, 9, 0)}},
        ValueCase{"WithUtcStart", "DTSTART:20240305T000000Z\nDURATION:PT45M", {ev(9, 0, 9, 45)}},
        ValueCase{"WithTzidStart",
                  "DTSTART;TZID=Europe/Berlin:20240305T010000\nDURATION:PT45M",
                  {ev(9, 0, 9, 45)}}),
    test::CaseName());

// The length of each instance of a series is the series' own, but for a period's.
INSTANTIATE_TEST_SUITE_P(
    Rdate, ValueTypes,
    ::testing::Values(
        ValueCase{"Floating",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\nRDATE:20240305T110000",
                  {ev(11, 0, 12, 0)}},
        ValueCase{"Utc",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\nRDATE:20240305T020000Z",
                  {ev(11, 0, 12, 0)}},
        ValueCase{"WithTzid",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;TZID=Europe/Berlin:20240305T030000",
                  {ev(11, 0, 12, 0)}},
        ValueCase{"ExplicitDateTime",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;VALUE=DATE-TIME:20240305T110000",
                  {ev(11, 0, 12, 0)}},
        ValueCase{"SeveralOnOneLine",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE:20240304T110000,20240305T110000,20240305T140000,20240306T110000",
                  {ev(11, 0, 12, 0), ev(14, 0, 15, 0)}},
        ValueCase{"SeveralWithTzidOnOneLine",
                  "DTSTART;TZID=Europe/Berlin:20240301T010000\n"
                  "DTEND;TZID=Europe/Berlin:20240301T020000\n"
                  "RDATE;TZID=Europe/Berlin:20240305T030000,20240305T060000",
                  {ev(11, 0, 12, 0), ev(14, 0, 15, 0)}},
        ValueCase{"SeveralLines",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE:20240305T110000\nRDATE:20240305T020000Z\nRDATE:20240305T140000",
                  {ev(11, 0, 12, 0), ev(14, 0, 15, 0)}},
        ValueCase{"SameAsARuleInstance",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\nRRULE:FREQ=DAILY\n"
                  "RDATE:20240305T090000",
                  {ev(9, 0, 10, 0)}},
        ValueCase{"OnAnotherDay",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\nRDATE:20240306T110000",
                  {}},
        // A date adds the series' time of day on that date, in the series' zone.
        ValueCase{"Date",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\nRDATE;VALUE=DATE:20240305",
                  {ev(9, 0, 10, 0)}},
        ValueCase{"DatesOfAZonedSeries",
                  "DTSTART;TZID=Europe/Berlin:20240301T010000\n"
                  "DTEND;TZID=Europe/Berlin:20240301T020000\n"
                  "RDATE;VALUE=DATE:20240304,20240305",
                  {ev(9, 0, 10, 0)}},
        ValueCase{
            "DateOfAnAllDaySeries", "DTSTART;VALUE=DATE:20240301\nRDATE;VALUE=DATE:20240305", {}},
        // A period's end or length is that instance's own.
        ValueCase{"PeriodWithEnd",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;VALUE=PERIOD:20240305T130000/20240305T153000",
                  {ev(13, 0, 15, 30)}},
        ValueCase{"PeriodWithDuration",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;VALUE=PERIOD:20240305T130000/PT2H15M",
                  {ev(13, 0, 15, 15)}},
        ValueCase{"PeriodInUtc",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;VALUE=PERIOD:20240305T040000Z/20240305T060000Z",
                  {ev(13, 0, 15, 0)}},
        ValueCase{"PeriodWithTzid",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;VALUE=PERIOD;TZID=Europe/Berlin:20240305T050000/PT30M",
                  {ev(13, 0, 13, 30)}},
        ValueCase{"SeveralPeriods",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;VALUE=PERIOD:20240305T130000/PT5M,20240305T170000/20240306T010000",
                  {ev(13, 0, 13, 5), ev(17, 0, 24, 0)}},
        // At the start of another instance, the period still gives the length.
        ValueCase{"PeriodAtARuleInstance",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\nRRULE:FREQ=DAILY\n"
                  "RDATE;VALUE=PERIOD:20240305T090000/PT3H",
                  {ev(9, 0, 12, 0)}},
        ValueCase{"PeriodEndingBeforeItStarts",
                  "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                  "RDATE;VALUE=PERIOD:20240305T130000/20240305T120000",
                  {ev(13, 0, 13, 0)}}),
    test::CaseName());

struct SeriesCase {
  const char* name;
  const char* lines;
  CalendarSlot instance;      // of each day that keeps it
  std::vector<int> keptDays;  // of 4 to 7 March
};

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class SeriesDays : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesDays, KeepTheInstancesNotRemoved) {
  const SeriesCase& c = GetParam();
  const QByteArray ics = calendarOf(c.lines);
  for (int d = 4; d <= 7; ++d) {
    SCOPED_TRACE(d);
    const bool kept = std::find(c.keptDays.begin(), c.keptDays.end(), d) != c.keptDays.end();
    const DayEvents events = eventsOfDay(ics, QDate(2024, 3, d), QTimeZone(kZone));
    EXPECT_EQ(events.error, CalendarReadError::None);
    EXPECT_EQ(events.daySlots,
              kept ? std::vector<CalendarSlot>{c.instance} : std::vector<CalendarSlot>{});
  }
}

#define FLOATING_DAILY_FOR "DTSTART:20240301T090000\nDTEND:20240301T100000\nRRULE:FREQ=DAILY;"
#define BERLIN_DAILY_FOR                                                                   \
  "DTSTART;TZID=Europe/Berlin:20240301T010000\nDTEND;TZID=Europe/Berlin:20240301T020000\n" \
  "RRULE:FREQ=DAILY;"
#define FLOATING_DAILY "DTSTART:20240301T090000\nDTEND:20240301T100000\nRRULE:FREQ=DAILY\n"
#define BERLIN_DAILY                                                                       \
  "DTSTART;TZID=Europe/Berlin:20240301T010000\nDTEND;TZID=Europe/Berlin:20240301T020000\n" \
  "RRULE:FREQ=DAILY\n"

INSTANTIATE_TEST_SUITE_P(
    Exdate, SeriesDays,
    ::testing::Values(
        SeriesCase{"NoExdate", FLOATING_DAILY "X-COMMENT:every day", ev(9, 0, 10, 0), {4, 5, 6, 7}},
        SeriesCase{"Floating", FLOATING_DAILY "EXDATE:20240305T090000", ev(9, 0, 10, 0), {4, 6, 7}},
        SeriesCase{"Utc", BERLIN_DAILY "EXDATE:20240305T000000Z", ev(9, 0, 10, 0), {4, 6, 7}},
        SeriesCase{"WithTzid",
                   BERLIN_DAILY "EXDATE;TZID=Europe/Berlin:20240305T010000",
                   ev(9, 0, 10, 0),
                   {4, 6, 7}},
        SeriesCase{"ExplicitDateTime",
                   FLOATING_DAILY "EXDATE;VALUE=DATE-TIME:20240305T090000",
                   ev(9, 0, 10, 0),
                   {4, 6, 7}},
        // The same instant written in another zone than the series'.
        SeriesCase{"SameInstantInAnotherZone",
                   BERLIN_DAILY "EXDATE;TZID=America/New_York:20240304T190000",
                   ev(9, 0, 10, 0),
                   {4, 6, 7}},
        SeriesCase{"AnotherInstant",
                   BERLIN_DAILY "EXDATE;TZID=America/New_York:20240305T010000",
                   ev(9, 0, 10, 0),
                   {4, 5, 6, 7}},
        // A floating time in a zoned series is the series' own wall clock.
        SeriesCase{"FloatingInAZonedSeries",
                   BERLIN_DAILY "EXDATE:20240305T010000",
                   ev(9, 0, 10, 0),
                   {4, 6, 7}},
        SeriesCase{"SeveralOnOneLine",
                   BERLIN_DAILY "EXDATE:20240304T000000Z,20240306T000000Z",
                   ev(9, 0, 10, 0),
                   {5, 7}},
        SeriesCase{"SeveralWithTzidOnOneLine",
                   BERLIN_DAILY "EXDATE;TZID=Europe/Berlin:20240305T010000,20240307T010000",
                   ev(9, 0, 10, 0),
                   {4, 6}},
        SeriesCase{"SeveralLines",
                   FLOATING_DAILY "EXDATE:20240304T090000\nEXDATE:20240307T090000",
                   ev(9, 0, 10, 0),
                   {5, 6}},
        // A date removes the instances of that date in the series' zone.
        SeriesCase{"Date", FLOATING_DAILY "EXDATE;VALUE=DATE:20240305", ev(9, 0, 10, 0), {4, 6, 7}},
        SeriesCase{"SeveralDates",
                   BERLIN_DAILY "EXDATE;VALUE=DATE:20240305,20240306",
                   ev(9, 0, 10, 0),
                   {4, 7}},
        // 23:00 in Berlin is 07:00 of the next day in Tokyo: the date is Berlin's.
        SeriesCase{"DateOfTheSeriesZone",
                   "DTSTART;TZID=Europe/Berlin:20240301T230000\nDURATION:PT1H\nRRULE:FREQ=DAILY\n"
                   "EXDATE;VALUE=DATE:20240305",
                   ev(7, 0, 8, 0),
                   {4, 5, 7}},
        // An added date is removed as one of the rule's.
        SeriesCase{"OfAnRdate",
                   "DTSTART:20240301T090000\nDTEND:20240301T100000\n"
                   "RDATE:20240304T090000,20240305T090000\nEXDATE:20240305T090000",
                   ev(9, 0, 10, 0),
                   {4}}),
    test::CaseName());

// The last instance, in UTC or in the series' own time, whatever zone the series is in.
INSTANTIATE_TEST_SUITE_P(Until, SeriesDays,
                         ::testing::Values(SeriesCase{"UtcOfAZonedSeries",
                                                      BERLIN_DAILY_FOR "UNTIL=20240305T000000Z",
                                                      ev(9, 0, 10, 0),
                                                      {4, 5}},
                                           SeriesCase{"UtcBeforeTheInstance",
                                                      BERLIN_DAILY_FOR "UNTIL=20240304T235959Z",
                                                      ev(9, 0, 10, 0),
                                                      {4}},
                                           SeriesCase{"UtcOfAFloatingSeries",
                                                      FLOATING_DAILY_FOR "UNTIL=20240306T000000Z",
                                                      ev(9, 0, 10, 0),
                                                      {4, 5}},
                                           SeriesCase{"FloatingOfAFloatingSeries",
                                                      FLOATING_DAILY_FOR "UNTIL=20240306T090000",
                                                      ev(9, 0, 10, 0),
                                                      {4, 5, 6}},
                                           // A date (for a date-time) keeps that whole date.
                                           SeriesCase{"DateOfAFloatingSeries",
                                                      FLOATING_DAILY_FOR "UNTIL=20240306",
                                                      ev(9, 0, 10, 0),
                                                      {4, 5, 6}},
                                           SeriesCase{"DateOfAZonedSeries",
                                                      BERLIN_DAILY_FOR "UNTIL=20240306",
                                                      ev(9, 0, 10, 0),
                                                      {4, 5, 6}}),
                         test::CaseName());

#undef FLOATING_DAILY_FOR
#undef BERLIN_DAILY_FOR
#undef FLOATING_DAILY
#undef BERLIN_DAILY

}  // namespace
}  // namespace vemra
