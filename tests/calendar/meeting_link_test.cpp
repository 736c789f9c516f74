#include "calendar/meeting_link.h"

#include "inline_calendar.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

struct HostCase {
  const char* name;
  const char* host;
  bool meeting;
};

class MeetingHostTable : public ::testing::TestWithParam<HostCase> {};

TEST_P(MeetingHostTable, MatchesTheHostOrASubdomainOnly) {
  EXPECT_EQ(isMeetingHost(QString::fromUtf8(GetParam().host)), GetParam().meeting);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, MeetingHostTable,
    ::testing::Values(
        HostCase{"Zoom", "zoom.us", true}, HostCase{"ZoomSubdomain", "us02web.zoom.us", true},
        HostCase{"ZoomUpperCase", "ZOOM.US", true}, HostCase{"ZoomGov", "zoomgov.com", true},
        HostCase{"GoogleMeet", "meet.google.com", true},
        HostCase{"Teams", "teams.microsoft.com", true},
        HostCase{"TeamsPersonal", "teams.live.com", true},
        HostCase{"WebexSite", "acme.webex.com", true}, HostCase{"Jitsi", "meet.jit.si", true},
        HostCase{"Whereby", "whereby.com", true},
        HostCase{"GoToMeeting", "global.gotomeeting.com", true},
        HostCase{"GoTo", "meet.goto.com", true}, HostCase{"Chime", "chime.aws", true},
        HostCase{"NameAsPrefixOfAnotherDomain", "zoom.us.evil.example", false},
        HostCase{"NameAsSuffixOfALabel", "evilzoom.us", false},
        HostCase{"ServiceDomainWithoutItsHost", "google.com", false},
        HostCase{"SiblingOfTheHost", "notmeet.jit.si", false},
        HostCase{"ParentDomain", "jit.si", false}, HostCase{"OnlyTheDot", ".zoom.us", false},
        HostCase{"Empty", "", false}),
    test::CaseName{});

struct LinkCase {
  const char* name;
  const char* properties;  // of one VEVENT
  const char* link;        // empty: none
};

class MeetingLinkTable : public ::testing::TestWithParam<LinkCase> {};

TEST_P(MeetingLinkTable, FindsTheEventsCall) {
  const ical::Component calendar = test::calendarOfEvent(GetParam().properties);
  icalcomponent* event = test::firstEvent(calendar);
  ASSERT_NE(event, nullptr);
  const QUrl link = meetingLinkOf(event);
  EXPECT_EQ(link.toString().toStdString(), GetParam().link);
  if (!link.isEmpty()) {
    EXPECT_EQ(link.scheme(), QStringLiteral("https"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Properties, MeetingLinkTable,
    ::testing::Values(
        // CONFERENCE (RFC 7986): a declared call, whatever its host when it is the one.
        LinkCase{"ConferenceZoom", "CONFERENCE;VALUE=URI;FEATURE=VIDEO:https://us02web.zoom.us/j/1",
                 "https://us02web.zoom.us/j/1"},
        LinkCase{"ConferenceOtherHost", "CONFERENCE;VALUE=URI:https://video.example.org/room",
                 "https://video.example.org/room"},
        LinkCase{"ConferencePhoneThenVideo",
                 "CONFERENCE;VALUE=URI;FEATURE=PHONE:tel:+1-555-0100\n"
                 "CONFERENCE;VALUE=URI;FEATURE=VIDEO:https://video.example.org/r",
                 "https://video.example.org/r"},
        LinkCase{"ConferenceKnownServiceBeforeOtherHost",
                 "CONFERENCE;VALUE=URI:https://video.example.org/r\n"
                 "CONFERENCE;VALUE=URI:https://meet.google.com/abc-defg-hij",
                 "https://meet.google.com/abc-defg-hij"},
        LinkCase{"ConferenceTwoOtherHostsIsNoneOfThem",
                 "CONFERENCE;VALUE=URI:https://a.example.org/r\n"
                 "CONFERENCE;VALUE=URI:https://b.example.org/r",
                 ""},
        LinkCase{"ConferenceBeforeServerProperty",
                 "X-GOOGLE-CONFERENCE:https://meet.google.com/aaa-bbbb-ccc\n"
                 "CONFERENCE;VALUE=URI:https://zoom.us/j/2",
                 "https://zoom.us/j/2"},
        LinkCase{"ConferenceHttpIsNone", "CONFERENCE;VALUE=URI:http://video.example.org/r", ""},
        LinkCase{"ConferenceDataIsNone", "CONFERENCE;VALUE=URI:data:text/html,<b>hi</b>", ""},
        LinkCase{"ConferenceWithUserInfoIsNone",
                 "CONFERENCE;VALUE=URI:https://zoom.us@evil.example/j/1", ""},
        // The servers' own properties: known services only.
        LinkCase{"GoogleConference", "X-GOOGLE-CONFERENCE:https://meet.google.com/abc-defg-hij",
                 "https://meet.google.com/abc-defg-hij"},
        LinkCase{"SkypeTeamsMeetingUrl",
                 "X-MICROSOFT-SKYPETEAMSMEETINGURL:https://teams.microsoft.com/l/meetup-join/"
                 "19%3ameeting_x%40thread.v2/0",
                 // QUrl writes percent escapes in upper case: the same address.
                 "https://teams.microsoft.com/l/meetup-join/19%3Ameeting_x%40thread.v2/0"},
        LinkCase{"OnlineMeetingConfLink",
                 "X-MICROSOFT-ONLINEMEETINGCONFLINK:https://teams.live.com/meet/9",
                 "https://teams.live.com/meet/9"},
        LinkCase{"OnlineMeetingConfLinkSipIsNone",
                 "X-MICROSOFT-ONLINEMEETINGCONFLINK:conf:sip:bob@example.org\\;gruu", ""},
        LinkCase{"OnlineMeetingExternalLink",
                 "X-MICROSOFT-ONLINEMEETINGEXTERNALLINK:https://teams.microsoft.com/l/m/3",
                 "https://teams.microsoft.com/l/m/3"},
        LinkCase{"ServerPropertyOtherHostIsNone", "X-GOOGLE-CONFERENCE:https://video.example.org/r",
                 ""},
        LinkCase{"ServerPropertyBeforeUrl",
                 "URL:https://zoom.us/j/4\nX-GOOGLE-CONFERENCE:https://meet.google.com/x",
                 "https://meet.google.com/x"},
        LinkCase{"OtherXPropertyIsNotLookedIn", "X-EXAMPLE-LINK:https://zoom.us/j/5", ""},
        // URL: a known service at its place, another host only after the texts.
        LinkCase{"UrlJitsi", "URL:https://meet.jit.si/TeamRoom", "https://meet.jit.si/TeamRoom"},
        LinkCase{"UrlKnownBeforeLocation",
                 "URL:https://acme.webex.com/meet/bob\nLOCATION:https://zoom.us/j/6",
                 "https://acme.webex.com/meet/bob"},
        LinkCase{"UrlOtherHost", "URL:https://call.example.org/r", "https://call.example.org/r"},
        LinkCase{"UrlOtherHostAfterDescriptionsService",
                 "URL:https://intranet.example.org/event/1\n"
                 "DESCRIPTION:Join https://zoomgov.com/j/7",
                 "https://zoomgov.com/j/7"},
        LinkCase{"UrlJavascriptIsNone", "URL:javascript:alert(1)", ""},
        LinkCase{"UrlFileIsNone", "URL:file:///etc/passwd", ""},
        LinkCase{"UrlPasswordIsNone", "URL:https://user:secret@call.example.org/r", ""},
        // LOCATION and DESCRIPTION: known services, found in running text.
        LinkCase{"LocationZoom", "LOCATION:https://zoom.us/j/987?pwd=abc",
                 "https://zoom.us/j/987?pwd=abc"},
        LinkCase{"LocationBeforeDescription",
                 "LOCATION:Room 3 / https://meet.google.com/loc-ation\n"
                 "DESCRIPTION:https://zoom.us/j/8",
                 "https://meet.google.com/loc-ation"},
        LinkCase{"LocationOtherHostIsNone", "LOCATION:https://example.org/room-3", ""},
        LinkCase{"DescriptionTeamsInAngleBrackets",
                 "DESCRIPTION:Join: <https://teams.microsoft.com/l/meetup-join/abc>\\nMore text",
                 "https://teams.microsoft.com/l/meetup-join/abc"},
        LinkCase{"DescriptionJapaneseRightAfter",
                 "DESCRIPTION:https://meet.google.com/abc-defg-hijから参加してください",
                 "https://meet.google.com/abc-defg-hij"},
        LinkCase{"DescriptionFullStop", "DESCRIPTION:Join at https://acme.webex.com/meet/bob.",
                 "https://acme.webex.com/meet/bob"},
        LinkCase{"DescriptionInParentheses", "DESCRIPTION:The call (https://zoom.us/j/9)\\, today",
                 "https://zoom.us/j/9"},
        LinkCase{"DescriptionQuoted", "DESCRIPTION:href=\"https://zoom.us/j/10\"",
                 "https://zoom.us/j/10"},
        LinkCase{"DescriptionUpperCaseScheme", "DESCRIPTION:HTTPS://ZOOM.US/j/11",
                 "https://zoom.us/j/11"},
        LinkCase{"DescriptionFoldedLine", "DESCRIPTION:Join https://zoom.us/j/12\n 34 now",
                 "https://zoom.us/j/1234"},
        LinkCase{"DescriptionHostilePassedOverForTheNext",
                 "DESCRIPTION:https://zoom.us.evil.example/j/1 or https://zoom.us/j/13",
                 "https://zoom.us/j/13"},
        LinkCase{"LinkInsideAnotherLinkIsNone",
                 "DESCRIPTION:https://evil.example/r?to=https://zoom.us/j/1", ""},
        LinkCase{"DescriptionOtherHostIsNone", "DESCRIPTION:Agenda: https://wiki.example.org/a",
                 ""},
        // What never counts, wherever it is.
        LinkCase{"LookalikeSuffixIsNone", "LOCATION:https://zoom.us.evil.example/j/1", ""},
        LinkCase{"LookalikeLabelIsNone", "LOCATION:https://evilzoom.us/j/1", ""},
        LinkCase{"HostAfterUserInfoIsNone", "LOCATION:https://zoom.us@evil.example/j/1", ""},
        LinkCase{"UserInfoOnAServiceIsNone", "LOCATION:https://bob@zoom.us/j/1", ""},
        LinkCase{"HttpIsNone", "LOCATION:http://zoom.us/j/1", ""},
        LinkCase{"JavascriptIsNone", "LOCATION:javascript:alert(1)", ""},
        // Only the https link inside is taken, never what wraps it.
        LinkCase{"JavascriptWrapperGivesTheHttpsLinkOnly",
                 "DESCRIPTION:javascript:location='https://zoom.us/j/14'", "https://zoom.us/j/14"},
        LinkCase{"SchemeInsideAWordIsNone", "DESCRIPTION:xhttps://zoom.us/j/1", ""},
        LinkCase{"TelIsNone", "LOCATION:tel:+81-3-0000-0000", ""},
        LinkCase{"InvalidHostIsNone", "LOCATION:https://[zoom.us]/j/1", ""},
        LinkCase{"EmptyHostIsNone", "LOCATION:https:///zoom.us/j/1", ""},
        LinkCase{"NoLinkAtAll", "SUMMARY:Lunch\nLOCATION:Canteen", ""}),
    test::CaseName{});

struct OpenableCase {
  const char* name;
  const char* link;
  bool openable;
};

class OpenableTable : public ::testing::TestWithParam<OpenableCase> {};

// As a link read back from elsewhere would be: parsed tolerantly.
TEST_P(OpenableTable, OpensHttpsWithAHostOnly) {
  EXPECT_EQ(isOpenableLink(QUrl(QString::fromUtf8(GetParam().link))), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(
    Links, OpenableTable,
    ::testing::Values(OpenableCase{"Https", "https://zoom.us/j/1", true},
                      OpenableCase{"SchemeInUpperCase", "HTTPS://zoom.us/j/1", true},
                      OpenableCase{"Http", "http://zoom.us/j/1", false},
                      OpenableCase{"Javascript", "javascript:alert(1)", false},
                      OpenableCase{"File", "file:///etc/passwd", false},
                      OpenableCase{"Data", "data:text/html,hi", false},
                      OpenableCase{"Tel", "tel:+81300000000", false},
                      OpenableCase{"UserInfo", "https://zoom.us@evil.example/", false},
                      OpenableCase{"NoHost", "https:///j/1", false},
                      OpenableCase{"Relative", "//zoom.us/j/1", false},
                      OpenableCase{"Empty", "", false}),
    test::CaseName{});

TEST(MeetingLinkTest, NoEventHasNoLink) {
  EXPECT_TRUE(meetingLinkOf(nullptr).isEmpty());
  EXPECT_EQ(detailsOf(nullptr), EventDetails{});
}

TEST(MeetingLinkTest, DetailsKeepTheWholeSummaryAndLocationUnescaped) {
  const ical::Component calendar = test::calendarOfEvent(
      "SUMMARY:Quarterly planning with the design\\, sales and support team\n"
      " s\\; bring notes\\nand laptops\n"
      "LOCATION:Room 4\\, Building B\n"
      "DESCRIPTION:https://meet.google.com/abc-defg-hij");
  const EventDetails details = detailsOf(test::firstEvent(calendar));
  EXPECT_EQ(details.summary, QStringLiteral("Quarterly planning with the design, sales and support "
                                            "teams; bring notes and laptops"));
  EXPECT_EQ(details.location, QStringLiteral("Room 4, Building B"));
  EXPECT_EQ(details.meetingLink, QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij")));
}

struct TextCase {
  const char* name;
  QString in;
  QString out;
};

class EventTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(EventTextTable, KeepsOneBoundedLine) {
  const QByteArray utf8 = GetParam().in.toUtf8();
  EXPECT_EQ(eventText(utf8.constData()), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EventTextTable,
    ::testing::Values(
        TextCase{"LineBreaksAsSpaces", "a\r\nb\nc\rd\te", "a b c d e"},
        TextCase{"UnicodeLineSeparators", QString::fromUtf8("a\u2028b\u2029c"), "a b c"},
        TextCase{"TrimmedAtTheEnds", "  x y  ", "x y"},
        TextCase{"FullWidthSpaceKept", QString::fromUtf8("会議\u3000A"),
                 QString::fromUtf8("会議\u3000A")},
        TextCase{"CutToItsBound", QString(250, u'a'), QString(kMaxEventTextLength, u'a')},
        // A character outside the BMP across the bound goes whole.
        TextCase{"NoHalfSurrogatePair",
                 QString(kMaxEventTextLength - 1, u'a') + QString::fromUtf8("\U0001F4C5b"),
                 QString(kMaxEventTextLength - 1, u'a')}),
    test::CaseName{});

TEST(EventTextTest, NoTextIsEmpty) { EXPECT_EQ(eventText(nullptr), QString()); }

}  // namespace
}  // namespace vemra
