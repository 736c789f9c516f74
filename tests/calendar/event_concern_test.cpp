#include "calendar/event_concern.h"

#include "inline_calendar.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>

namespace vemra {

void PrintTo(LeftOutBecause why, std::ostream* os) {
  static const char* const kNames[] = {"None", "Cancelled", "Free", "Declined"};
  *os << kNames[static_cast<int>(why)];
}

namespace {

// The user of these tests, written as a settings list may hold them.
const QStringList kUser = {QStringLiteral("Alice@Example.com"),
                           QStringLiteral("mailto:alice.work@corp.example")};

struct FilterCase {
  const char* name;
  const char* properties;  // of one VEVENT
  LeftOutBecause why;      // with both options off
  bool shownWithFree;      // "空き時間の予定も表示" on
  bool shownWithDeclined;  // "辞退した予定も表示" on
  bool shownWithBoth;
};

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTable, LeavesOutWhatDoesNotConcernTheUser) {
  const FilterCase& c = GetParam();
  const ical::Component calendar = test::calendarOfEvent(c.properties);
  ASSERT_NE(test::firstEvent(calendar), nullptr);
  const Concern concern = concernOf(test::firstEvent(calendar), kUser);
  EXPECT_EQ(leftOutWith(concern, {}), c.why);
  EXPECT_EQ(leftOutWith(concern, {true, false}) == LeftOutBecause::None, c.shownWithFree);
  EXPECT_EQ(leftOutWith(concern, {false, true}) == LeftOutBecause::None, c.shownWithDeclined);
  EXPECT_EQ(leftOutWith(concern, {true, true}) == LeftOutBecause::None, c.shownWithBoth);
}

constexpr auto kShown = LeftOutBecause::None;

INSTANTIATE_TEST_SUITE_P(
    Events, FilterTable,
    ::testing::Values(
        FilterCase{"Declined", "ATTENDEE;PARTSTAT=DECLINED:mailto:alice@example.com",
                   LeftOutBecause::Declined, false, true, true},
        FilterCase{"DeclinedSchemeAndAddressInOtherCase",
                   "ATTENDEE;PARTSTAT=DECLINED:MAILTO:ALICE@EXAMPLE.COM", LeftOutBecause::Declined,
                   false, true, true},
        FilterCase{"DeclinedOnTheUsersOtherAddress",
                   "ATTENDEE;PARTSTAT=ACCEPTED:mailto:bob@example.com\n"
                   "ATTENDEE;PARTSTAT=DECLINED:mailto:Alice.Work@corp.example",
                   LeftOutBecause::Declined, false, true, true},
        FilterCase{"DeclinedByEmailParameter",
                   "ATTENDEE;EMAIL=alice@example.com;PARTSTAT=DECLINED:urn:uuid:"
                   "0f7a6c4e-1111-2222-3333-444455556666",
                   LeftOutBecause::Declined, false, true, true},
        FilterCase{"DeclinedBySomeoneElse",
                   "ATTENDEE;PARTSTAT=ACCEPTED:mailto:alice@example.com\n"
                   "ATTENDEE;PARTSTAT=DECLINED:mailto:bob@example.com",
                   kShown, true, true, true},
        FilterCase{"NotAnAddressOfTheUser",
                   "ATTENDEE;PARTSTAT=DECLINED:mailto:alice@example.com.evil.example", kShown, true,
                   true, true},
        FilterCase{"Tentative", "ATTENDEE;PARTSTAT=TENTATIVE:mailto:alice@example.com", kShown,
                   true, true, true},
        FilterCase{"Accepted", "ATTENDEE;PARTSTAT=ACCEPTED:mailto:alice@example.com", kShown, true,
                   true, true},
        FilterCase{"NeedsAction", "ATTENDEE;PARTSTAT=NEEDS-ACTION:mailto:alice@example.com", kShown,
                   true, true, true},
        FilterCase{"NoPartstat", "ATTENDEE:mailto:alice@example.com", kShown, true, true, true},
        FilterCase{"Free", "TRANSP:TRANSPARENT", LeftOutBecause::Free, true, false, true},
        FilterCase{"Busy", "TRANSP:OPAQUE", kShown, true, true, true},
        FilterCase{"Cancelled", "STATUS:CANCELLED", LeftOutBecause::Cancelled, false, false, false},
        FilterCase{"CancelledFreeAndDeclined",
                   "STATUS:CANCELLED\nTRANSP:TRANSPARENT\n"
                   "ATTENDEE;PARTSTAT=DECLINED:mailto:alice@example.com",
                   LeftOutBecause::Cancelled, false, false, false},
        FilterCase{"Confirmed", "STATUS:CONFIRMED", kShown, true, true, true},
        FilterCase{"FreeAndDeclinedNeedBoth",
                   "TRANSP:TRANSPARENT\nATTENDEE;PARTSTAT=DECLINED:mailto:alice@example.com",
                   LeftOutBecause::Free, false, false, true},
        FilterCase{"NoAttendee", "SUMMARY:Focus", kShown, true, true, true},
        FilterCase{"UserNotAmongTheAttendees",
                   "ORGANIZER:mailto:carol@example.com\n"
                   "ATTENDEE;PARTSTAT=DECLINED:mailto:carol@example.com\n"
                   "ATTENDEE;PARTSTAT=ACCEPTED:mailto:dave@example.com",
                   kShown, true, true, true}),
    test::CaseName{});

TEST(ConcernTest, WithoutUserAddressesNoDeclineIsTheUsers) {
  const ical::Component calendar =
      test::calendarOfEvent("ATTENDEE;PARTSTAT=DECLINED:mailto:alice@example.com");
  EXPECT_EQ(concernOf(test::firstEvent(calendar), {}), Concern{});
  EXPECT_EQ(concernOf(test::firstEvent(calendar), {QStringLiteral("not an address")}), Concern{});
}

// `count` attendees p0@example.com, p1@... who declined, as property lines.
std::string declinedLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "ATTENDEE;PARTSTAT=DECLINED:mailto:p" + std::to_string(i) + "@example.com\n";
  return lines;
}

QStringList people(std::initializer_list<int> numbers) {
  QStringList list;
  for (int i : numbers) list.append(QStringLiteral("p%1@example.com").arg(i));
  return list;
}

struct DeclinedCase {
  const char* name;
  std::string properties;
  QStringList owners;
  QStringList declined;
};

class DeclinedTable : public ::testing::TestWithParam<DeclinedCase> {};

TEST_P(DeclinedTable, KeepsTheAddressesThatDeclinedOwnersFirst) {
  const DeclinedCase& c = GetParam();
  const ical::Component calendar = test::calendarOfEvent(c.properties.c_str());
  ASSERT_NE(test::firstEvent(calendar), nullptr);
  EXPECT_EQ(declinedAddresses(test::firstEvent(calendar), c.owners), c.declined);
}

INSTANTIATE_TEST_SUITE_P(
    Events, DeclinedTable,
    ::testing::Values(
        DeclinedCase{"NoAttendee", "SUMMARY:Focus", {}, {}},
        DeclinedCase{"OnlyThoseWhoDeclined",
                     "ATTENDEE;PARTSTAT=ACCEPTED:mailto:p0@example.com\n"
                     "ATTENDEE;PARTSTAT=TENTATIVE:mailto:p1@example.com\n"
                     "ATTENDEE;PARTSTAT=DECLINED:mailto:P2@Example.com",
                     {},
                     people({2})},
        DeclinedCase{"ValueAndEmailParameterOnce",
                     "ATTENDEE;EMAIL=p0@example.com;PARTSTAT=DECLINED:mailto:p0@example.com\n"
                     "ATTENDEE;PARTSTAT=DECLINED:mailto:p0@example.com",
                     {},
                     people({0})},
        DeclinedCase{"EmailParameterOfAUrn",
                     "ATTENDEE;EMAIL=p3@example.com;PARTSTAT=DECLINED:urn:uuid:0f7a",
                     {},
                     people({3})},
        DeclinedCase{"AtMostEight", declinedLines(10), {}, people({0, 1, 2, 3, 4, 5, 6, 7})},
        DeclinedCase{"TheOwnersFirstBeyondTheBound", declinedLines(10), people({9, 8}),
                     people({8, 9, 0, 1, 2, 3, 4, 5})}),
    test::CaseName{});

struct AddressCase {
  const char* name;
  const char* in;
  const char* out;  // empty: no address
};

class AddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTable, ComparesAddressesWithoutCase) {
  EXPECT_EQ(normalAddress(QString::fromUtf8(GetParam().in)).toStdString(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressTable,
    ::testing::Values(AddressCase{"Bare", "alice@example.com", "alice@example.com"},
                      AddressCase{"MailtoInAnyCase", "MailTo:Alice@Example.COM",
                                  "alice@example.com"},
                      AddressCase{"Trimmed", "  mailto: bob@example.com ", "bob@example.com"},
                      AddressCase{"NoAt", "alice", ""},
                      AddressCase{"NoLocalPart", "mailto:@example.com", ""},
                      AddressCase{"NoDomain", "bob@", ""},
                      AddressCase{"SpaceInside", "bob smith@example.com", ""},
                      AddressCase{"WithADisplayName", "Bob <bob@example.com>", ""},
                      AddressCase{"Urn", "urn:uuid:0f7a6c4e", ""}, AddressCase{"Empty", "", ""}),
    test::CaseName{});

TEST(AddressTest, LongerThanAnAddressIsNone) {
  const QString local(250, u'a');
  EXPECT_EQ(normalAddress(local + QStringLiteral("@x.example")), QString());
}

struct OwnerCase {
  const char* name;
  QByteArray calendar;
  QStringList owners;
};

class OwnerTable : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerTable, TakesWhatTheCalendarSaysOfItsOwner) {
  const ical::Component calendar = test::parseCalendar(GetParam().calendar.constData());
  ASSERT_TRUE(calendar);
  EXPECT_EQ(ownerAddresses(calendar.get()), GetParam().owners);
}

#define CAL(body) "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" body "END:VCALENDAR\n"
#define EVENT(body) "BEGIN:VEVENT\nUID:u\nDTSTART:20240305T090000Z\n" body "END:VEVENT\n"
#define INVITE(organizer, attendees) EVENT("ORGANIZER:mailto:" organizer "\n" attendees)
#define ATT(address) "ATTENDEE;PARTSTAT=ACCEPTED:mailto:" address "\n"

// A calendar of `n` events without attendees, each of its own organizer.
QByteArray ownEventsOf(int n) {
  QByteArray events;
  for (int i = 1; i <= n; ++i)
    events +=
        QByteArray(EVENT("ORGANIZER:mailto:a%1@x.example\n")).replace("%1", QByteArray::number(i));
  return QByteArray(CAL("%1")).replace("%1", events);
}

INSTANTIATE_TEST_SUITE_P(Calendars, OwnerTable,
                         ::testing::
                             Values(
                                 OwnerCase{"CalendarNamedAfterAnAddress",
                                           CAL("X-WR-CALNAME:Alice@Example.com\n"),
                                           {"alice@example.com"}},
                                 OwnerCase{"CalendarNamedOtherwise",
                                           CAL("X-WR-CALNAME:Team Tokyo\n"),
                                           {}},
                                 OwnerCase{
                                     "OrganizerOfAnEventWithoutAttendees",
                                     CAL(EVENT("ORGANIZER;CN=Alice:mailto:alice@example.com\n")),
                                     {"alice@example.com"}},
                                 OwnerCase{
                                     "InvitationsOfTwoOrganizersNameTheOwner",
                                     CAL(INVITE("boss@example.com",
                                                ATT("boss@example.com") ATT("alice@example.com")
                                                    ATT("carol@example.com"))
                                             INVITE("alice@example.com",
                                                    ATT("alice@example.com")
                                                        ATT("dave@example.com"))),
                                     {"alice@example.com"}},
                                 OwnerCase{
                                     "OwnerByEmailParameter",
                                     CAL(INVITE("boss@example.com", ATT("boss@example.com") "AT"
                                                                                            "TE"
                                                                                            "ND"
                                                                                            "EE"
                                                                                            ";E"
                                                                                            "MA"
                                                                                            "IL"
                                                                                            "=A"
                                                                                            "li"
                                                                                            "ce"
                                                                                            "@e"
                                                                                            "xa"
                                                                                            "mp"
                                                                                            "le"
                                                                                            ".c"
                                                                                            "om"
                                                                                            ":u"
                                                                                            "rn"
                                                                                            ":u"
                                                                                            "ui"
                                                                                            "d:"
                                                                                            "1"
                                                                                            "\n")
                                             INVITE("dave@example.com",
                                                    ATT("dave@example.com")
                                                        ATT("alice@example.com"))),
                                     {"alice@example.com"}},
                                 // All of one person's invitations name that person too: no
                                 // owner among them.
                                 OwnerCase{
                                     "InvitationsOfOneOrganizer",
                                     CAL(INVITE("boss@example.com",
                                                ATT("boss@example.com") ATT("alice@example.com")) INVITE("boss@example.com",
                                                                                                         ATT("boss@example."
                                                                                                             "com") ATT("alic"
                                                                                                                        "e@"
                                                                                                                        "exam"
                                                                                                                        "ple."
                                                                                                                        "co"
                                                                                                                        "m"))),
                                     {}},
                                 OwnerCase{
                                     "TwoAddressesInEveryInvitation",
                                     CAL(INVITE("boss@example.com", ATT("alice@example.com") ATT("c"
                                                                                                 "a"
                                                                                                 "r"
                                                                                                 "o"
                                                                                                 "l"
                                                                                                 "@"
                                                                                                 "e"
                                                                                                 "x"
                                                                                                 "a"
                                                                                                 "m"
                                                                                                 "p"
                                                                                                 "l"
                                                                                                 "e"
                                                                                                 "."
                                                                                                 "c"
                                                                                                 "o"
                                                                                                 "m")) INVITE("dave@example.com",
                                                                                                              ATT("alice@example."
                                                                                                                  "com") ATT("caro"
                                                                                                                             "l@"
                                                                                                                             "exam"
                                                                                                                             "ple."
                                                                                                                             "co"
                                                                                                                             "m"))),
                                     {}},
                                 OwnerCase{
                                     "SharedCalendarOfManyPeople",
                                     CAL("X-WR-CALNAME:Team\n" INVITE("boss@example.com",
                                                                      ATT("carol@example.com"))
                                             INVITE("dave@example.com", ATT("erin@example."
                                                                            "com"))),
                                     {}},
                                 OwnerCase{"EachAddressOnceInTheOrderFound",
                                           CAL(
                                               "X-WR-CALNAME:alice@example.com\n" EVENT(
                                                   "ORGANIZER:mailto:ALICE@example.com\n")
                                                   EVENT("ORGANIZER:mailto:"
                                                         "bob@example.com\n")),
                                           {"alice@example.com", "bob@example.com"}},
                                 OwnerCase{"AtMostTheBound", ownEventsOf(kMaxOwnerAddresses + 1),
                                           []() {
                                             QStringList first;
                                             for (int i = 1; i <= kMaxOwnerAddresses; ++i)
                                               first.append(QStringLiteral("a%1@x.example").arg(i));
                                             return first;
                                           }()},
                                 OwnerCase{"EveryCalendarOfAFile",
                                           CAL("X-WR-CALNAME:alice@example.com\n")
                                               CAL("X-WR-CALNAME:bob@example.com\n"),
                                           {"alice@example.com", "bob@example.com"}}),
                         test::CaseName{});

// The choice over a day as read: one event of each kind, each hour from 8:00, and a
// cancelled one that never reaches the day. What each is with the options off, with
// "空き時間の予定も表示", with "辞退した予定も表示", and with both.
TEST(DayConcernTest, LeavesOutWhatDoesNotConcernTheUserUnlessAnOptionBringsItBack) {
  constexpr auto kFree = LeftOutBecause::Free;
  constexpr auto kDeclined = LeftOutBecause::Declined;
  const struct {
    const char* name;
    const char* properties;
    LeftOutBecause off, withFree, withDeclined, withBoth;
  } rows[] = {
      {"Declined", "ATTENDEE;PARTSTAT=DECLINED:mailto:ann@example.com", kDeclined, kDeclined,
       kShown, kShown},
      {"DeclinedOnTheOtherAddress",
       "ATTENDEE;EMAIL=Ann.Work@corp.example;PARTSTAT=DECLINED:urn:uuid:1", kDeclined, kDeclined,
       kShown, kShown},
      {"Tentative", "ATTENDEE;PARTSTAT=TENTATIVE:mailto:ann@example.com", kShown, kShown, kShown,
       kShown},
      {"Accepted", "ATTENDEE;PARTSTAT=ACCEPTED:mailto:ann@example.com", kShown, kShown, kShown,
       kShown},
      {"Free", "TRANSP:TRANSPARENT", kFree, kShown, kFree, kShown},
      {"Busy", "TRANSP:OPAQUE", kShown, kShown, kShown, kShown},
      {"NoAttendee", "SUMMARY:Focus", kShown, kShown, kShown, kShown},
      {"UserNotAmongTheAttendees",
       "ATTENDEE;PARTSTAT=DECLINED:mailto:bob@example.com\n"
       "ATTENDEE;PARTSTAT=ACCEPTED:mailto:carol@example.com",
       kShown, kShown, kShown, kShown},
      {"FreeAndDeclined", "TRANSP:TRANSPARENT\nATTENDEE;PARTSTAT=DECLINED:mailto:ann@example.com",
       kFree, kDeclined, kFree, kShown},
  };
  QByteArray events;
  int hour = 8;
  for (const auto& row : rows)
    events += "BEGIN:VEVENT\nUID:" + QByteArray(row.name) + "\nDTSTART:20240305T" +
              QByteArray::number(hour++).rightJustified(2, '0') + "0000Z\n" + row.properties +
              "\nEND:VEVENT\n";
  events += "BEGIN:VEVENT\nUID:cancelled\nDTSTART:20240305T070000Z\nSTATUS:CANCELLED\nEND:VEVENT\n";
  const QByteArray text =
      "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" + events + "END:VCALENDAR\n";
  const DayEvents day =
      eventsOfDay(test::crlf(text.constData()), QDate(2024, 3, 5), QTimeZone::utc());
  ASSERT_EQ(day.daySlots.size(), std::size(rows)) << "the cancelled one is not in the day";
  const QStringList user = {QStringLiteral("Mailto:ANN@Example.com"),
                            QStringLiteral("ann.work@corp.example")};
  const struct {
    const char* name;
    ConcernOptions options;
  } columns[] = {{"Off", {false, false}},
                 {"WithFree", {true, false}},
                 {"WithDeclined", {false, true}},
                 {"WithBoth", {true, true}}};
  for (size_t column = 0; column < std::size(columns); ++column) {
    SCOPED_TRACE(columns[column].name);
    const DayConcern concern = concernOfDay(day, user, columns[column].options);
    ASSERT_EQ(concern.why.size(), std::size(rows));
    std::vector<int> shown;
    for (size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].name);
      const LeftOutBecause expected[] = {rows[i].off, rows[i].withFree, rows[i].withDeclined,
                                         rows[i].withBoth};
      EXPECT_EQ(concern.why[i], expected[column]);
      if (expected[column] == kShown) shown.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(concern.shown, shown);
  }
}

// Without the user's addresses nothing is theirs to decline; a slot without details
// (a day from a reader that knows none) is shown.
TEST(DayConcernTest, NoAddressesOrNoDetailsLeaveOutOnlyTheFree) {
  DayEvents day;
  day.daySlots = {{QStringLiteral("A"), 9, 0, 10, 0},
                  {QStringLiteral("B"), 10, 0, 11, 0},
                  {QStringLiteral("C"), 11, 0, 12, 0}};
  SlotDetails declined;
  declined.declinedBy = {QStringLiteral("ann@example.com")};
  SlotDetails free;
  free.free = true;
  day.details = {declined, free};
  EXPECT_EQ(concernOfDay(day, {}, {}).why, (std::vector{kShown, LeftOutBecause::Free, kShown}));
  EXPECT_EQ(concernOfDay(day, {QStringLiteral("ann@example.com")}, {}).shown, std::vector<int>{2});
}

}  // namespace
}  // namespace vemra
