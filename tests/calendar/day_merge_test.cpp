// The day of several calendars: one event once, in order.
#include "calendar/day_merge.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// An event as "Name 9:00-10:00 uid/rid".
struct Event {
  const char* name;
  int sh, sm, eh, em;
  const char* uid = "";
  const char* rid = "";
};

DayEvents dayOf(std::initializer_list<Event> events, int leftOut = 0) {
  DayEvents day;
  for (const Event& e : events) {
    day.daySlots.push_back({QString::fromUtf8(e.name), e.sh, e.sm, e.eh, e.em});
    day.identities.push_back({QString::fromUtf8(e.uid), QString::fromUtf8(e.rid)});
    // The details tell which calendar's copy was kept.
    day.details.push_back({});
    day.details.back().summary = QString::fromUtf8(e.name);
  }
  day.leftOut = leftOut;
  return day;
}

DayEvents withoutIdentities() {
  DayEvents day = dayOf({{"X", 9, 0, 9, 0}});
  day.identities.clear();
  return day;
}

struct MergeCase {
  const char* name;
  std::vector<DayEvents> days;
  QStringList shown;  // the merged slots' names, in order
  int leftOut = 0;
};

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, GivesOneDay) {
  const DayEvents merged = mergeDays(GetParam().days);
  QStringList shown;
  for (const CalendarSlot& s : merged.daySlots) shown << s.name;
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(merged.leftOut, GetParam().leftOut);
  EXPECT_EQ(merged.identities.size(), merged.daySlots.size());
  ASSERT_EQ(merged.details.size(), merged.daySlots.size());
  for (size_t i = 0; i < merged.daySlots.size(); ++i)
    EXPECT_EQ(merged.details[i].summary, merged.daySlots[i].name) << "its own details";
  EXPECT_EQ(merged.error, CalendarReadError::None);
}

INSTANTIATE_TEST_SUITE_P(
    Days, Merge,
    ::testing::Values(
        MergeCase{"None", {}, {}},
        MergeCase{"OneCalendarAsItIs",
                  {dayOf({{"A", 9, 0, 10, 0, "a"}, {"B", 13, 0, 14, 0, "b"}}, 2)},
                  {"A", "B"},
                  2},
        MergeCase{"InterleavedByStart",
                  {dayOf({{"Work1", 9, 0, 10, 0, "w1"}, {"Work2", 14, 0, 15, 0, "w2"}}),
                   dayOf({{"Home", 12, 0, 13, 0, "h"}})},
                  {"Work1", "Home", "Work2"}},
        MergeCase{"TheSameStartByEnd",
                  {dayOf({{"Long", 9, 0, 11, 0, "l"}}), dayOf({{"Short", 9, 0, 9, 30, "s"}})},
                  {"Short", "Long"}},
        MergeCase{"OverlappingButOther",
                  {dayOf({{"Mine", 9, 0, 10, 0, "m"}}), dayOf({{"Theirs", 9, 30, 10, 30, "t"}})},
                  {"Mine", "Theirs"}},
        MergeCase{"TheSameEventOnce",
                  {dayOf({{"Sync", 10, 0, 11, 0, "sync@x"}}),
                   dayOf({{"Sync (shared)", 10, 0, 11, 0, "sync@x"}})},
                  {"Sync"}},
        // An override in one calendar, the series' instance in the other: one event,
        // the first calendar's.
        MergeCase{"AnInstanceOnceWhereverItMoved",
                  {dayOf({{"Moved", 11, 0, 12, 0, "s@x", "20240305T090000Z"}}),
                   dayOf({{"Weekly", 10, 0, 11, 0, "s@x", "20240305T090000Z"}})},
                  {"Moved"}},
        MergeCase{"OtherInstancesOfOneSeries",
                  {dayOf({{"Hourly", 9, 0, 9, 10, "h@x", "20240305T080000Z"},
                          {"Hourly", 10, 0, 10, 10, "h@x", "20240305T090000Z"}}),
                   dayOf({{"Hourly", 10, 0, 10, 10, "h@x", "20240305T090000Z"}})},
                  {"Hourly", "Hourly"}},
        MergeCase{"NoUidIsNeverTheSame",
                  {dayOf({{"Same", 9, 0, 10, 0}}), dayOf({{"Same", 9, 0, 10, 0}})},
                  {"Same", "Same"}},
        // Every event is kept, those the calendars left out counted.
        MergeCase{"AllKeptTheLeftOutCounted",
                  {dayOf({{"A1", 8, 0, 9, 0, "1"},
                          {"A2", 9, 0, 10, 0, "2"},
                          {"A3", 10, 0, 11, 0, "3"},
                          {"A4", 11, 0, 12, 0, "4"},
                          {"A5", 12, 0, 13, 0, "5"}},
                         2),
                   dayOf({{"B1", 7, 0, 7, 30, "b1"}, {"B2", 9, 30, 9, 45, "b2"}}, 1)},
                  {"B1", "A1", "A2", "B2", "A3", "A4", "A5"},
                  3},
        // A reader that knows no identities (an export's slots): each its own event.
        MergeCase{"WithoutIdentities",
                  {withoutIdentities(), dayOf({{"Y", 8, 0, 8, 0, "y"}})},
                  {"Y", "X"}}),
    test::CaseName());

TEST(MergeOwners, AreEachOnce) {
  DayEvents work = dayOf({});
  work.ownerAddresses = {QStringLiteral("mailto:ann@work.example")};
  DayEvents home = dayOf({});
  home.ownerAddresses = {QStringLiteral("mailto:ann@home.example"),
                         QStringLiteral("mailto:ann@work.example")};
  EXPECT_EQ(mergeDays({work, home}).ownerAddresses,
            (QStringList{"mailto:ann@work.example", "mailto:ann@home.example"}));
}

// What the iCalendar core says each slot is.
TEST(EventIdentities, AreTheUidAndTheInstancesStart) {
  const QByteArray ics =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
      "BEGIN:VEVENT\r\nUID:once@x\r\nDTSTAMP:20240301T000000Z\r\n"
      "DTSTART:20240305T070000Z\r\nDTEND:20240305T080000Z\r\nSUMMARY:Once\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:daily@x\r\nDTSTAMP:20240301T000000Z\r\n"
      "DTSTART:20240301T090000Z\r\nDTEND:20240301T093000Z\r\nRRULE:FREQ=DAILY\r\n"
      "SUMMARY:Daily\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:weekly@x\r\nDTSTAMP:20240301T000000Z\r\n"
      "DTSTART:20240227T100000Z\r\nDTEND:20240227T110000Z\r\nRRULE:FREQ=WEEKLY\r\n"
      "SUMMARY:Weekly\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:weekly@x\r\nDTSTAMP:20240301T000000Z\r\n"
      "RECURRENCE-ID:20240305T100000Z\r\n"
      "DTSTART:20240305T120000Z\r\nDTEND:20240305T130000Z\r\nSUMMARY:Weekly moved\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n";
  const DayEvents day = eventsOfDay(ics, QDate(2024, 3, 5), QTimeZone::utc());
  ASSERT_EQ(day.error, CalendarReadError::None);
  ASSERT_EQ(day.daySlots.size(), 3u);
  const std::vector<EventIdentity> expected = {
      {QStringLiteral("once@x"), QString()},
      {QStringLiteral("daily@x"), QStringLiteral("20240305T090000Z")},
      {QStringLiteral("weekly@x"), QStringLiteral("20240305T100000Z")},
  };
  EXPECT_EQ(day.identities, expected);
}

}  // namespace
}  // namespace vemra
