#include "calendar/event_concern.h"

#include "inline_calendar.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>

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

}  // namespace
}  // namespace vemra
