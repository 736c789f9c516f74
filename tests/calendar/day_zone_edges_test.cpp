#include "calendar/day_events.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>
#include <vector>

namespace vemra {

// Defined with the calendar table (day_events_test.cpp), in the same test binary.
void PrintTo(const CalendarSlot& s, std::ostream* os);

namespace {

// The zones' rules of 2024, as calendar programs write them in a VTIMEZONE.
const char* const kBerlinZone =
    "BEGIN:VTIMEZONE\r\nTZID:%1\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\n"
    "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\n"
    "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\n";
const char* const kNewYorkZone =
    "BEGIN:VTIMEZONE\r\nTZID:%1\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
    "DTSTART:20070311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
    "DTSTART:20071104T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\n";
// A zone of one offset, without daylight saving time.
const char* const kFixedMinusFive =
    "BEGIN:VTIMEZONE\r\nTZID:%1\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
    "DTSTART:19700101T000000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// A calendar of one event of 45 minutes from `start` (yyyyMMddThhmmss), written with
// `tzid` (none: floating) and, when given, the VTIMEZONE `zoneText` for it; `more` are
// further lines of the event, each "%1" in them the TZID parameter (";TZID=..." or none).
QByteArray oneEvent(const QString& start, const QString& tzid, const char* zoneText,
                    const char* more = "") {
  QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n");
  if (zoneText) text += QString::fromLatin1(zoneText).arg(tzid);
  text += QStringLiteral("BEGIN:VEVENT\r\nUID:edge@example.com\r\nDTSTAMP:20240101T000000Z\r\n");
  text += tzid.isEmpty() ? QStringLiteral("DTSTART:%1\r\n").arg(start)
                         : QStringLiteral("DTSTART;TZID=%1:%2\r\n").arg(tzid, start);
  text += QStringLiteral("DURATION:PT45M\r\nSUMMARY:Edge\r\n");
  const QString extra = QString::fromLatin1(more);
  text += extra.contains(u"%1")
              ? extra.arg(tzid.isEmpty() ? QString() : QStringLiteral(";TZID=") + tzid)
              : extra;
  text += QStringLiteral("END:VEVENT\r\nEND:VCALENDAR\r\n");
  return text.toUtf8();
}

CalendarSlot edgeSlot(int sh, int sm, int eh, int em) {
  return {QStringLiteral("Edge"), sh, sm, eh, em};
}

struct EdgeCase {
  const char* name;
  const char* zone;      // the zone the day is asked in, and the event's zone
  const char* zoneText;  // its VTIMEZONE
  QDate day;
  const char* time;  // hhmmss
  CalendarSlot expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ZoneEdges : public ::testing::TestWithParam<EdgeCase> {};

// A local time at a change of offset is read as the standard reads it, whether floating
// (in the zone asked for), in a zone of the system's database or in the file's
// VTIMEZONE: a skipped time moves on by the gap, a doubled one is its first occurrence.
// The 45 minutes show which instant it was: after the first 02:30 of the night the
// clock is put back, the event ends at 02:15.
TEST_P(ZoneEdges, ReadsTheTimeAsTheStandardDoes) {
  const EdgeCase& c = GetParam();
  const QTimeZone zone(c.zone);
  ASSERT_TRUE(zone.isValid()) << c.zone;
  const QString start = c.day.toString(u"yyyyMMdd") + u'T' + QString::fromLatin1(c.time);
  const QString tzid = QString::fromLatin1(c.zone);
  const struct {
    const char* form;
    QByteArray ics;
  } forms[] = {{"floating", oneEvent(start, {}, nullptr)},
               {"system zone", oneEvent(start, tzid, nullptr)},
               {"file's VTIMEZONE", oneEvent(start, tzid, c.zoneText)}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    const DayEvents events = eventsOfDay(f.ics, c.day, zone);
    EXPECT_EQ(events.error, CalendarReadError::None);
    EXPECT_EQ(events.daySlots, std::vector<CalendarSlot>{c.expected});
    // On its own day only.
    EXPECT_TRUE(eventsOfDay(f.ics, c.day.addDays(-1), zone).daySlots.empty());
    EXPECT_TRUE(eventsOfDay(f.ics, c.day.addDays(1), zone).daySlots.empty());
  }
}

const QDate kBerlinSpring(2024, 3, 31), kBerlinFall(2024, 10, 27);
const QDate kNewYorkSpring(2024, 3, 10), kNewYorkFall(2024, 11, 3);

INSTANTIATE_TEST_SUITE_P(
    Calendars, ZoneEdges,
    ::testing::Values(
        // Berlin skips 02:00-03:00 on 31 March and has 02:00-03:00 twice on 27 October.
        EdgeCase{"BerlinBeforeGap", "Europe/Berlin", kBerlinZone, kBerlinSpring, "015900",
                 edgeSlot(1, 59, 3, 44)},
        EdgeCase{"BerlinInGap", "Europe/Berlin", kBerlinZone, kBerlinSpring, "023000",
                 edgeSlot(3, 30, 4, 15)},
        EdgeCase{"BerlinAfterGap", "Europe/Berlin", kBerlinZone, kBerlinSpring, "030000",
                 edgeSlot(3, 0, 3, 45)},
        EdgeCase{"BerlinBeforeOverlap", "Europe/Berlin", kBerlinZone, kBerlinFall, "015900",
                 edgeSlot(1, 59, 2, 44)},
        EdgeCase{"BerlinInOverlap", "Europe/Berlin", kBerlinZone, kBerlinFall, "023000",
                 edgeSlot(2, 30, 2, 15)},
        EdgeCase{"BerlinAfterOverlap", "Europe/Berlin", kBerlinZone, kBerlinFall, "030000",
                 edgeSlot(3, 0, 3, 45)},
        // New York skips 02:00-03:00 on 10 March and has 01:00-02:00 twice on 3 November.
        EdgeCase{"NewYorkBeforeGap", "America/New_York", kNewYorkZone, kNewYorkSpring, "015900",
                 edgeSlot(1, 59, 3, 44)},
        EdgeCase{"NewYorkInGap", "America/New_York", kNewYorkZone, kNewYorkSpring, "023000",
                 edgeSlot(3, 30, 4, 15)},
        EdgeCase{"NewYorkAfterGap", "America/New_York", kNewYorkZone, kNewYorkSpring, "030000",
                 edgeSlot(3, 0, 3, 45)},
        EdgeCase{"NewYorkBeforeOverlap", "America/New_York", kNewYorkZone, kNewYorkFall, "005900",
                 edgeSlot(0, 59, 1, 44)},
        EdgeCase{"NewYorkInOverlap", "America/New_York", kNewYorkZone, kNewYorkFall, "013000",
                 edgeSlot(1, 30, 1, 15)},
        EdgeCase{"NewYorkAfterOverlap", "America/New_York", kNewYorkZone, kNewYorkFall, "020000",
                 edgeSlot(2, 0, 2, 45)}),
    test::CaseName());

struct RecurringEdgeCase {
  const char* name;
  const char* zone;      // the zone the day is asked in, and the event's zone
  const char* zoneText;  // its VTIMEZONE
  QDate first;           // the rule's first day
  const char* time;      // hhmmss, every day
  QDate day;
  std::vector<CalendarSlot> expected;
  const char* more = "";  // further lines, as oneEvent takes them
};

void PrintTo(const RecurringEdgeCase& c, std::ostream* os) { *os << c.name; }

class RecurringZoneEdges : public ::testing::TestWithParam<RecurringEdgeCase> {};

// The instance of a daily rule that falls on the night of a change is read as a single
// event at that time is: the rule's wall-clock time, moved on by a gap, the first of two.
TEST_P(RecurringZoneEdges, ReadTheInstanceAsTheStandardDoes) {
  const RecurringEdgeCase& c = GetParam();
  const QTimeZone zone(c.zone);
  ASSERT_TRUE(zone.isValid()) << c.zone;
  const QString start = c.first.toString(u"yyyyMMdd") + u'T' + QString::fromLatin1(c.time);
  const QString tzid = QString::fromLatin1(c.zone);
  const QString more = QStringLiteral("RRULE:FREQ=DAILY\r\n") + QString::fromLatin1(c.more);
  const QByteArray moreText = more.toLatin1();
  const struct {
    const char* form;
    QByteArray ics;
  } forms[] = {{"floating", oneEvent(start, {}, nullptr, moreText.constData())},
               {"system zone", oneEvent(start, tzid, nullptr, moreText.constData())},
               {"file's VTIMEZONE", oneEvent(start, tzid, c.zoneText, moreText.constData())}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    const DayEvents events = eventsOfDay(f.ics, c.day, zone);
    EXPECT_EQ(events.error, CalendarReadError::None);
    EXPECT_EQ(events.daySlots, c.expected);
  }
}

const QDate kBerlinWeekBefore(2024, 3, 24), kNewYorkWeekBefore(2024, 3, 3);
const QDate kLongAgo(2020, 1, 1);
const std::vector<CalendarSlot> kAt0230{edgeSlot(2, 30, 3, 15)};
const std::vector<CalendarSlot> kAt0130{edgeSlot(1, 30, 2, 15)};

INSTANTIATE_TEST_SUITE_P(
    Calendars, RecurringZoneEdges,
    ::testing::Values(
        // Every day at 02:30, which Berlin skips on 31 March.
        RecurringEdgeCase{"BerlinNightBeforeGap", "Europe/Berlin", kBerlinZone, kBerlinWeekBefore,
                          "023000", kBerlinSpring.addDays(-1), kAt0230},
        RecurringEdgeCase{"BerlinGapNight",
                          "Europe/Berlin",
                          kBerlinZone,
                          kBerlinWeekBefore,
                          "023000",
                          kBerlinSpring,
                          {edgeSlot(3, 30, 4, 15)}},
        RecurringEdgeCase{"BerlinGapNightSinceLongAgo",
                          "Europe/Berlin",
                          kBerlinZone,
                          kLongAgo,
                          "023000",
                          kBerlinSpring,
                          {edgeSlot(3, 30, 4, 15)}},
        RecurringEdgeCase{"BerlinGapNightFromTheDayBefore",
                          "Europe/Berlin",
                          kBerlinZone,
                          kBerlinSpring.addDays(-1),
                          "023000",
                          kBerlinSpring,
                          {edgeSlot(3, 30, 4, 15)}},
        RecurringEdgeCase{"BerlinNightAfterGap", "Europe/Berlin", kBerlinZone, kBerlinWeekBefore,
                          "023000", kBerlinSpring.addDays(1), kAt0230},
        // The instance of the gap night is the rule's 02:30, whichever instant it became.
        RecurringEdgeCase{"BerlinGapNightExcluded",
                          "Europe/Berlin",
                          kBerlinZone,
                          kBerlinWeekBefore,
                          "023000",
                          kBerlinSpring,
                          {},
                          "EXDATE%1:20240331T023000\r\n"},
        RecurringEdgeCase{"BerlinGapNightMoved",
                          "Europe/Berlin",
                          kBerlinZone,
                          kBerlinWeekBefore,
                          "023000",
                          kBerlinSpring,
                          {},
                          "EXDATE%1:20240331T033000\r\n"},
        // Every day at 02:30, which Berlin has twice on 27 October.
        RecurringEdgeCase{"BerlinOverlapNight",
                          "Europe/Berlin",
                          kBerlinZone,
                          kLongAgo,
                          "023000",
                          kBerlinFall,
                          {edgeSlot(2, 30, 2, 15)}},
        RecurringEdgeCase{"BerlinNightAfterOverlap", "Europe/Berlin", kBerlinZone, kLongAgo,
                          "023000", kBerlinFall.addDays(1), kAt0230},
        // Every day at 02:30, which New York skips on 10 March.
        RecurringEdgeCase{"NewYorkNightBeforeGap", "America/New_York", kNewYorkZone,
                          kNewYorkWeekBefore, "023000", kNewYorkSpring.addDays(-1), kAt0230},
        RecurringEdgeCase{"NewYorkGapNight",
                          "America/New_York",
                          kNewYorkZone,
                          kNewYorkWeekBefore,
                          "023000",
                          kNewYorkSpring,
                          {edgeSlot(3, 30, 4, 15)}},
        RecurringEdgeCase{"NewYorkGapNightSinceLongAgo",
                          "America/New_York",
                          kNewYorkZone,
                          kLongAgo,
                          "023000",
                          kNewYorkSpring,
                          {edgeSlot(3, 30, 4, 15)}},
        RecurringEdgeCase{"NewYorkNightAfterGap", "America/New_York", kNewYorkZone,
                          kNewYorkWeekBefore, "023000", kNewYorkSpring.addDays(1), kAt0230},
        // Every day at 01:30, which New York has twice on 3 November.
        RecurringEdgeCase{"NewYorkNightBeforeOverlap", "America/New_York", kNewYorkZone, kLongAgo,
                          "013000", kNewYorkFall.addDays(-1), kAt0130},
        RecurringEdgeCase{"NewYorkOverlapNight",
                          "America/New_York",
                          kNewYorkZone,
                          kLongAgo,
                          "013000",
                          kNewYorkFall,
                          {edgeSlot(1, 30, 1, 15)}},
        RecurringEdgeCase{"NewYorkNightAfterOverlap", "America/New_York", kNewYorkZone, kLongAgo,
                          "013000", kNewYorkFall.addDays(1), kAt0130}),
    test::CaseName());

struct WindowsIdCase {
  const char* name;
  const char* tzid;
  const char* zoneText;  // the file's VTIMEZONE for it, if any
  QDate day;
  CalendarSlot expected;  // 10:00 for 45 minutes, seen in UTC
};

void PrintTo(const WindowsIdCase& c, std::ostream* os) { *os << c.name; }

class WindowsZoneIds : public ::testing::TestWithParam<WindowsIdCase> {};

// Zones named by Windows ids, as Windows programs export them: the file's VTIMEZONE of
// that name, else the zone the id stands for.
TEST_P(WindowsZoneIds, ReadInTheZoneTheIdNames) {
  const WindowsIdCase& c = GetParam();
  const QByteArray ics = oneEvent(c.day.toString(u"yyyyMMdd") + QStringLiteral("T100000"),
                                  QString::fromLatin1(c.tzid), c.zoneText);
  const DayEvents events = eventsOfDay(ics, c.day, QTimeZone::utc());
  EXPECT_EQ(events.error, CalendarReadError::None);
  EXPECT_EQ(events.daySlots, std::vector<CalendarSlot>{c.expected});
}

const QDate kWinter(2024, 3, 5), kSummer(2024, 7, 2);

INSTANTIATE_TEST_SUITE_P(
    Calendars, WindowsZoneIds,
    ::testing::Values(
        WindowsIdCase{"WEuropeInWinter", "W. Europe Standard Time", nullptr, kWinter,
                      edgeSlot(9, 0, 9, 45)},
        WindowsIdCase{"WEuropeInSummer", "W. Europe Standard Time", nullptr, kSummer,
                      edgeSlot(8, 0, 8, 45)},
        WindowsIdCase{"Tokyo", "Tokyo Standard Time", nullptr, kWinter, edgeSlot(1, 0, 1, 45)},
        WindowsIdCase{"EasternInWinter", "Eastern Standard Time", nullptr, kWinter,
                      edgeSlot(15, 0, 15, 45)},
        WindowsIdCase{"EasternInSummer", "Eastern Standard Time", nullptr, kSummer,
                      edgeSlot(14, 0, 14, 45)},
        // The file's own VTIMEZONE of the Windows name is the zone, not the id's default.
        WindowsIdCase{"EasternOfTheFile", "Eastern Standard Time", kFixedMinusFive, kSummer,
                      edgeSlot(15, 0, 15, 45)},
        WindowsIdCase{"WEuropeOfTheFile", "W. Europe Standard Time", kBerlinZone, kSummer,
                      edgeSlot(8, 0, 8, 45)},
        // An id no one knows stays wall-clock time; an IANA id is that zone.
        WindowsIdCase{"UnknownId", "Mars Standard Time", nullptr, kWinter, edgeSlot(10, 0, 10, 45)},
        WindowsIdCase{"IanaId", "Asia/Tokyo", nullptr, kWinter, edgeSlot(1, 0, 1, 45)}),
    test::CaseName());

}  // namespace
}  // namespace vemra
