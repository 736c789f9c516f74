#include "calendar/day_events.h"

#include "calendar_files.h"
#include "hostile_shapes.h"
#include "tests/support/case_name.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace vemra {
namespace {

const QDate kTuesday(2024, 3, 5);

// The body must consist of whole lines ending in CRLF, because the closing line is joined straight
// onto it.
QByteArray calendarOf(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Hostile//EN\r\n" + body +
         "END:VCALENDAR\r\n";
}

// The UID comes from a hash of the lines, so events with different content in one calendar are not
// taken for the same event. The lines must end in CRLF here too.
QByteArray event(const QByteArray& lines) {
  return "BEGIN:VEVENT\r\nUID:" + QByteArray::number(qHash(lines)) +
         "@test\r\nDTSTAMP:20240301T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// The readable neighbour of the bad events; kGoodSlot below is what it must yield on kTuesday.
const QByteArray kGoodEvent =
    event("DTSTART:20240305T100000Z\r\nDTEND:20240305T110000Z\r\nSUMMARY:Good\r\n");
const CalendarSlot kGoodSlot{QStringLiteral("Good"), 10, 0, 11, 0};

struct HostileCase {
  const char* name;
  std::function<QByteArray()> bytes;
  CalendarReadError error;
  std::vector<CalendarSlot> expected;
  int leftOut = 0;
};

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

// Each gives an error or the events that can be read, at once.
TEST_P(HostileFiles, GiveAnErrorOrTheEventsThatCanBeRead) {
  const HostileCase& c = GetParam();
  const DayEvents events = eventsOfDay(c.bytes(), kTuesday, QTimeZone::utc());
  EXPECT_EQ(events.error, c.error);
  EXPECT_EQ(events.daySlots, c.expected);
  EXPECT_EQ(events.leftOut, c.leftOut);
}

QByteArray binary() {
  // A fixed seed: the same bytes on every run.
  QRandomGenerator random(14);
  QByteArray bytes(64 * 1024, '\0');
  // The bound is exclusive: values from 0 to 255 occur, zero bytes among them.
  for (char& b : bytes) b = static_cast<char>(random.bounded(256));
  return bytes;
}

// Opens all levels before closing them, then adds the good event beside the nest and not inside
// it. With 20 levels the event must still be found; with 10000 the whole file is refused.
QByteArray nested(int depth) {
  QByteArray body;
  for (int i = 0; i < depth; ++i) body += "BEGIN:X-NEST\r\n";
  for (int i = 0; i < depth; ++i) body += "END:X-NEST\r\n";
  return calendarOf(body + kGoodEvent);
}

// The first slots of a day that has an event of ten minutes at each quarter hour: 5 gives 0:00 to
// 0:10 up to 1:00 to 1:10. QTime wraps at midnight, so a count above 96 would begin the day again.
std::vector<CalendarSlot> quarterHours(int count) {
  std::vector<CalendarSlot> quarters;
  for (int i = 0; i < count; ++i) {
    const QTime start = QTime(0, 0).addSecs(15 * 60 * i);
    const QTime end = start.addSecs(10 * 60);
    quarters.push_back(
        {QStringLiteral("Every quarter"), start.hour(), start.minute(), end.hour(), end.minute()});
  }
  return quarters;
}

// The day's first kMaxDaySlots instants of `series` rules every second from 0:00,
// less those `removed`, as slots, in order.
std::vector<CalendarSlot> everySecondSlots(const char* name, int series, bool numbered,
                                           const std::function<bool(int)>& removed) {
  std::vector<CalendarSlot> kept;
  for (int second = 0; static_cast<int>(kept.size()) < kMaxDaySlots; ++second) {
    if (removed(second)) continue;
    for (int i = 1; i <= series && static_cast<int>(kept.size()) < kMaxDaySlots; ++i) {
      const QString named =
          numbered ? QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i) : QLatin1String(name);
      kept.push_back({named, 0, second / 60, 0, second / 60});
    }
  }
  return kept;
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, HostileFiles,
    ::testing::Values(
        HostileCase{"Empty", [] { return QByteArray(); }, CalendarReadError::NotACalendar, {}},
        HostileCase{"Binary", binary, CalendarReadError::NotACalendar, {}},
        HostileCase{"Html",
                    [] {
                      return QByteArray(
                          "<!DOCTYPE html>\n<html><head><title>Sign in</title></head>"
                          "<body>Please sign in</body></html>\n");
                    },
                    CalendarReadError::NotACalendar,
                    {}},
        // Two calendars one after the other, as some servers concatenate them.
        HostileCase{"TwoCalendarsInOneFile",
                    [] {
                      return calendarOf(kGoodEvent) +
                             calendarOf(event("DTSTART:20240305T080000Z\r\nSUMMARY:Early\r\n"));
                    },
                    CalendarReadError::None,
                    {{QStringLiteral("Early"), 8, 0, 8, 0}, kGoodSlot}},
        HostileCase{"EventWithoutDtstart",
                    [] { return calendarOf(event("SUMMARY:No start\r\n") + kGoodEvent); },
                    CalendarReadError::None,
                    {kGoodSlot}},
        // A zone neither the file nor the system knows: the wall-clock time as written.
        HostileCase{"UnknownTzid",
                    [] {
                      return calendarOf(
                          event("DTSTART;TZID=Mars/Olympus_Mons:20240305T090000\r\n"
                                "DTEND;TZID=Mars/Olympus_Mons:20240305T093000\r\n"
                                "SUMMARY:Unknown zone\r\n"));
                    },
                    CalendarReadError::None,
                    {{QStringLiteral("Unknown zone"), 9, 0, 9, 30}}},
        // Expanded from the day, not from 1970: the day's 96 quarter hours at once, all kept.
        HostileCase{"EndlessRuleFrom1970",
                    [] {
                      return calendarOf(
                          event("DTSTART:19700101T000000Z\r\n"
                                "DTEND:19700101T001000Z\r\n"
                                "RRULE:FREQ=MINUTELY;INTERVAL=15\r\n"
                                "SUMMARY:Every quarter\r\n"));
                    },
                    CalendarReadError::None, quarterHours(96)},
        // COUNT must be walked from the first instance: the walk is bounded.
        HostileCase{"HugeCountFrom1970",
                    [] {
                      return calendarOf(event("DTSTART:19700101T000000Z\r\n"
                                              "RRULE:FREQ=SECONDLY;COUNT=2000000000\r\n"
                                              "SUMMARY:Every second\r\n") +
                                        kGoodEvent);
                    },
                    CalendarReadError::None,
                    {kGoodSlot}},
        HostileCase{"RuleThatNeverMatches",
                    [] {
                      return calendarOf(event("DTSTART:19700101T000000Z\r\n"
                                              "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\n"
                                              "SUMMARY:Never\r\n") +
                                        kGoodEvent);
                    },
                    CalendarReadError::None,
                    {kGoodSlot}},
        HostileCase{"DailyRuleThatNeverMatches",
                    [] {
                      return calendarOf(event("DTSTART:19700101T000000Z\r\n"
                                              "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30\r\n"
                                              "SUMMARY:Never\r\n") +
                                        kGoodEvent);
                    },
                    CalendarReadError::None,
                    {kGoodSlot}},
        HostileCase{"HourlyOnTuesdaysOfMarch",
                    [] {
                      return calendarOf(
                          event("DTSTART:19700101T000000Z\r\n"
                                "RRULE:FREQ=HOURLY;INTERVAL=7;BYMONTH=3;BYDAY=TU\r\n"
                                "SUMMARY:Hourly\r\n"));
                    },
                    CalendarReadError::None,
                    {{QStringLiteral("Hourly"), 6, 0, 6, 0},
                     {QStringLiteral("Hourly"), 13, 0, 13, 0},
                     {QStringLiteral("Hourly"), 20, 0, 20, 0}}},
        // Deeper than any calendar program nests: refused, before libical's recursion
        // over the components could overflow the stack.
        HostileCase{"TenThousandNestedComponents",
                    [] { return nested(10000); },
                    CalendarReadError::NotACalendar,
                    {}},
        HostileCase{"AMillionUnclosedComponents",
                    [] {
                      QByteArray bytes = "BEGIN:VCALENDAR\r\n";
                      for (int i = 0; i < 1000000; ++i) bytes += "BEGIN:X\r\n";
                      return bytes;
                    },
                    CalendarReadError::NotACalendar,
                    {}},
        HostileCase{"NestedAsProgramsNest",
                    [] { return nested(20); },
                    CalendarReadError::None,
                    {kGoodSlot}},
        HostileCase{"LinesOfOneMegabyte",
                    [] {
                      const QByteArray mega(1024 * 1024, 'x');
                      return calendarOf("X-PADDING:" + mega + "\r\n" +
                                        event("DTSTART:20240305T100000Z\r\n"
                                              "DESCRIPTION:" +
                                              mega + "\r\nSUMMARY:" + mega + "\r\n"));
                    },
                    CalendarReadError::None,
                    {{QStringLiteral("xxxxxxxxxxxxxxx"), 10, 0, 10, 0}}},
        // Cut inside the third event: the two whole ones are read.
        HostileCase{"CutInTheMiddle",
                    [] {
                      const QByteArray whole = test::calendarFile("seven_meetings.ics");
                      return whole.left(whole.indexOf("DTSTART", whole.indexOf("busy-4@")));
                    },
                    CalendarReadError::None,
                    {{QStringLiteral("Standup"), 9, 30, 10, 0},
                     {QStringLiteral("Vendor call"), 14, 0, 15, 0}}},
        // A rule of another calendar scale is not expanded: libical 3.0 may search it
        // for ever (this one never returns). The Gregorian scale named is expanded.
        HostileCase{
            "LunarBySetPos", test::shapes::lunarBySetPos, CalendarReadError::None, {kGoodSlot}},
        HostileCase{"GregorianScaleNamed",
                    [] {
                      return calendarOf(
                          event("DTSTART:20240101T090000Z\r\n"
                                "RRULE:RSCALE=GREGORIAN;FREQ=DAILY\r\n"
                                "SUMMARY:Daily\r\n"));
                    },
                    CalendarReadError::None,
                    {{QStringLiteral("Daily"), 9, 0, 9, 0}}},
        // Every second of the day, 80 times: more work than a day may cost, refused
        // whole rather than read in part.
        HostileCase{"EverySecondFrom1970Times80",
                    [] { return test::shapes::everySecond(80); },
                    CalendarReadError::TooComplex,
                    {}},
        HostileCase{"EverySecondFrom1970Times5", [] { return test::shapes::everySecond(5); },
                    CalendarReadError::None,
                    everySecondSlots("Second", 5, true, [](int) { return false; }),
                    5 * 86400 - kMaxDaySlots},
        HostileCase{"EverySecondFrom1970Times6",
                    [] { return test::shapes::everySecond(6); },
                    CalendarReadError::TooComplex,
                    {}},
        // Rules every second of days that never come cost nothing, however many.
        HostileCase{"EverySecondOf30FebruaryTimes80",
                    [] {
                      QByteArray body;
                      for (int i = 0; i < 80; ++i)
                        body += event(
                            "DTSTART:19700101T000000Z\r\n"
                            "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\n"
                            "SUMMARY:Never " +
                            QByteArray::number(i) + "\r\n");
                      return calendarOf(body + kGoodEvent);
                    },
                    CalendarReadError::None,
                    {kGoodSlot}},
        // Every 86th second of the day removed: 86 400 - 1 000 instances, and Good.
        HostileCase{
            "ThousandExdatesOnARuleEverySecond", [] { return test::shapes::thousandExdates(true); },
            CalendarReadError::None,
            everySecondSlots("Excepted", 1, false, [](int second) { return second % 86 == 0; }),
            86400 - 1000 + 1 - kMaxDaySlots},
        HostileCase{"OverTheSizeCap",
                    [] {
                      QByteArray bytes = calendarOf(kGoodEvent);
                      return bytes + QByteArray(kMaxCalendarBytes + 1 - bytes.size(), '\n');
                    },
                    CalendarReadError::TooLarge,
                    {}}),
    test::CaseName());

}  // namespace
}  // namespace vemra
