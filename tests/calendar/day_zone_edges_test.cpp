#include "calendar/day_events.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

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
// `tzid` (none: floating) and, when given, the VTIMEZONE `zoneText` for it.
QByteArray oneEvent(const QString& start, const QString& tzid, const char* zoneText) {
  QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n");
  if (zoneText) text += QString::fromLatin1(zoneText).arg(tzid);
  text += QStringLiteral("BEGIN:VEVENT\r\nUID:edge@example.com\r\nDTSTAMP:20240101T000000Z\r\n");
  text += tzid.isEmpty() ? QStringLiteral("DTSTART:%1\r\n").arg(start)
                         : QStringLiteral("DTSTART;TZID=%1:%2\r\n").arg(tzid, start);
  text += QStringLiteral("DURATION:PT45M\r\nSUMMARY:Edge\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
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
