#include "calendar/day_export.h"

#include "calendar/day_events.h"
#include "tests/support/case_name.h"

#include <QSet>

#include <gtest/gtest.h>

namespace vemra {
namespace {

const QDate kDay(2024, 3, 5);
// Passed in so that the output does not depend on the clock. It lies on the day before kDay, so a
// stamp and an event's date cannot be mistaken for each other.
const QDateTime kStamp(QDate(2024, 3, 4), QTime(8, 0), QTimeZone::utc());

// The slots can survive the way back only because they are in order of start, no more than five,
// and named within 15 bytes. They cover a slot of no length (13:05 to 13:05), half-width kana and
// an end at 24:00.
std::vector<CalendarSlot> typedDay() {
  return {
      {QStringLiteral("朝会"), 9, 0, 9, 15},
      {QStringLiteral("Design review"), 10, 30, 12, 0},
      {QStringLiteral("ｶﾅ ﾃﾞ ｶｲｷﾞ"), 13, 5, 13, 5},
      {QStringLiteral("リリース作業"), 22, 0, 24, 0},
  };
}

struct ZoneCase {
  const char* name;
  const char* zone;
};

class ExportRoundTrip : public ::testing::TestWithParam<ZoneCase> {};

// What the program writes, libical reads back as the same day, in the zone it was
// written for.
TEST_P(ExportRoundTrip, ReadsBackAsTheSameSlots) {
  const QTimeZone zone(GetParam().zone);
  ASSERT_TRUE(zone.isValid());
  const QByteArray bytes = exportDay(kDay, typedDay(), zone, kStamp);
  const DayEvents back = eventsOfDay(bytes, kDay, zone);
  EXPECT_EQ(back.error, CalendarReadError::None);
  EXPECT_EQ(back.daySlots, typedDay());
  EXPECT_EQ(back.leftOut, 0);
}

// Zones east and west of UTC, and UTC itself, so that a shift in either direction would show.
INSTANTIATE_TEST_SUITE_P(Zones, ExportRoundTrip,
                         ::testing::Values(ZoneCase{"Tokyo", "Asia/Tokyo"},
                                           ZoneCase{"BerlinInWinter", "Europe/Berlin"},
                                           ZoneCase{"NewYork", "America/New_York"},
                                           ZoneCase{"Utc", "UTC"}),
                         test::CaseName());

// The line breaks around the searched texts make them match whole lines. The last slot's end at
// 24:00 on the 5th has to be written as 00:00 on the 6th.
TEST(Export, WritesTheZonesTimesAndItsTimezone) {
  const QByteArray bytes = exportDay(kDay, typedDay(), QTimeZone("Asia/Tokyo"), kStamp);
  EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vemra//"));
  EXPECT_TRUE(bytes.contains("\r\nBEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nDTSTART;TZID=Asia/Tokyo:20240305T090000\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nDTEND;TZID=Asia/Tokyo:20240306T000000\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nDTSTAMP:20240304T080000Z\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nSUMMARY:朝会\r\n"));
  EXPECT_EQ(bytes.count("BEGIN:VEVENT"), 4);
}

// "SUMMARY:" takes 8 octets and 定 takes 3, so a first line has room for 22 of them (74 octets); a
// 23rd would reach 77. The row of x can be cut at any octet.
TEST(Export, LinesEndInCrlfAndFoldAt75OctetsWithoutSplittingCharacters) {
  const std::vector<CalendarSlot> day = {
      {QString(60, QChar(u'定')), 9, 0, 10, 0},
      {QString(200, QChar(u'x')), 11, 0, 12, 0},
  };
  const QByteArray bytes = exportDay(kDay, day, QTimeZone("Asia/Tokyo"), kStamp);
  // The loop relies on this: dropping the final line feed keeps split from giving an empty last
  // piece, which would fail the check for a carriage return.
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  const QList<QByteArray> lines = bytes.chopped(1).split('\n');
  for (const QByteArray& line : lines) {
    SCOPED_TRACE(line.toStdString());
    ASSERT_TRUE(line.endsWith('\r'));
    // The limit of 75 does not count the line break.
    const QByteArray content = line.chopped(1);
    EXPECT_LE(content.size(), 75);
    EXPECT_FALSE(content.contains('\r'));
    // A folded line holds whole UTF-8 characters.
    EXPECT_EQ(QString::fromUtf8(content).toUtf8(), content);
  }
  // Unfolded, the summaries are whole.
  const QByteArray unfolded = QByteArray(bytes).replace("\r\n ", "");
  EXPECT_TRUE(unfolded.contains("SUMMARY:" + QString(60, QChar(u'定')).toUtf8() + "\r\n"));
}

TEST(Export, TheSameDayAndSlotKeepTheirUid) {
  const QTimeZone tokyo("Asia/Tokyo");
  // Collects the UID lines in the order of the slots, so two lists can be compared as a whole.
  auto uids = [&](QDate day, const QDateTime& stamp) {
    const QByteArray bytes = exportDay(day, typedDay(), tokyo, stamp);
    QList<QByteArray> found;
    for (const QByteArray& line : bytes.split('\n'))
      if (line.startsWith("UID:")) found.append(line);
    return found;
  };
  const QList<QByteArray> first = uids(kDay, kStamp);
  ASSERT_EQ(first.size(), 4);
  EXPECT_EQ(QSet<QByteArray>(first.begin(), first.end()).size(), 4);
  // A later stamp leaves the identifiers alone, so exporting the day again names the same events.
  EXPECT_EQ(uids(kDay, kStamp.addDays(3)), first);
  for (const QByteArray& uid : uids(kDay.addDays(1), kStamp)) EXPECT_FALSE(first.contains(uid));
}

// A slot typed to end before it starts runs past midnight; a time that is no time of
// day is not written.
TEST(Export, EndsBeforeTheStartFallOnTheNextDay) {
  const std::vector<CalendarSlot> day = {{QStringLiteral("Night"), 22, 0, 2, 0},
                                         {QStringLiteral("Bad"), 25, 0, 26, 0}};
  const QByteArray bytes = exportDay(kDay, day, QTimeZone("Asia/Tokyo"), kStamp);
  EXPECT_TRUE(bytes.contains("\r\nDTEND;TZID=Asia/Tokyo:20240306T020000\r\n"));
  EXPECT_FALSE(bytes.contains("Bad"));
}

}  // namespace
}  // namespace vemra
