// Joining the day's meeting from the main window's menu, and the slots' tool tips: the
// whole program over fakes, the slots' details given as a day's source would give
// them, what the program asked to open seen by the fake opener.
#include "app/meeting_join.h"
#include "tests/support/case_name.h"
#include "tests/support/printers.h"
#include "tests/support/running_program.h"

#include <QHash>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace vemra {
namespace {

const QUrl kStandup(QStringLiteral("https://meet.google.com/abc-defg-hij"));
const QUrl kWeekly(QStringLiteral("https://example.zoom.us/j/123456789"));
const QUrl kReport(QStringLiteral("https://teams.microsoft.com/l/meetup-join/19%3ameeting"));

// Today: slot 1 9:00 to 9:30 with a link, slot 2 9:30 to 10:00 without one (it runs
// while the next with a link is still to come), slot 3 10:00 to 11:00 and slot 4
// 17:00 to 17:30 with links.
class JoinKeyDay : public test::RunningProgram {
 public:
  JoinKeyDay() {
    setSlotCount(4);
    setDate(today());
    setTimes(1, "9", "00", "9", "30");
    setTimes(2, "9", "30", "10", "00");
    setTimes(3, "10", "00", "11", "00");
    setTimes(4, "17", "00", "17", "30");
    details[1] = withLink(kStandup);
    details[2] = SlotDetails{};
    details[3] = withLink(kWeekly);
    details[4] = withLink(kReport);
    program.setSlotDetails([this](int slot) -> std::optional<SlotDetails> {
      if (!details.contains(slot)) return std::nullopt;
      return details.value(slot);
    });
  }
  static SlotDetails withLink(const QUrl& link) {
    SlotDetails d;
    d.meetingLink = link;
    return d;
  }

  // Ticks at `time`, then presses Ctrl+J; what was opened.
  std::vector<QUrl> joinAt(QTime time) {
    at(time);
    tick();
    program.run(u"MNUKJ");
    std::vector<QUrl> opened;
    opened.swap(fakes.links.opened);
    return opened;
  }
  bool joinable() { return main.menuItem(u"MNUKJ").isEnabled(); }

  QHash<int, SlotDetails> details;  // by slot
};

struct JoinCase {
  const char* name;
  QTime at;
  std::optional<QUrl> opened;  // none: greyed, and Ctrl+J opens nothing
  friend void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }
};

class JoinKeyTable : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinKeyTable, OpensTheRunningMeetingElseTheNextAndIsGreyedWithoutOne) {
  const JoinCase& c = GetParam();
  JoinKeyDay day;
  const std::vector<QUrl> opened = day.joinAt(c.at);
  EXPECT_EQ(day.joinable(), c.opened.has_value());
  EXPECT_EQ(opened, c.opened ? std::vector<QUrl>{*c.opened} : std::vector<QUrl>{});
}

INSTANTIATE_TEST_SUITE_P(
    MeetingJoin, JoinKeyTable,
    ::testing::Values(JoinCase{"BeforeTheFirstTheFirstToCome", QTime(8, 0), kStandup},
                      JoinCase{"ItsStartSecondRunning", QTime(9, 0), kStandup},
                      JoinCase{"RunningBeforeTheOneToCome", QTime(9, 10), kStandup},
                      JoinCase{"ItsLastSecondStillRunning", QTime(9, 29, 59), kStandup},
                      JoinCase{"RunningWithoutALinkTheNextWithOne", QTime(9, 30), kWeekly},
                      JoinCase{"NoneRunningTheNextLaterToday", QTime(12, 0), kReport},
                      JoinCase{"TheLastRunning", QTime(17, 29, 59), kReport},
                      JoinCase{"AfterTheLastEndNone", QTime(17, 30), std::nullopt}),
    test::CaseName());

// No details (a day typed by hand or read from a file), or details without a link,
// leave the item greyed and Ctrl+J opens nothing; a day not today shows no slots.
TEST(MeetingJoinTest, WithoutALinkOfTodaysShownSlotsNothingIsOpened) {
  struct Case {
    const char* name;
    void (*change)(JoinKeyDay&);
  };
  const Case cases[] = {
      {"no details", [](JoinKeyDay& d) { d.program.setSlotDetails({}); }},
      {"details without links",
       [](JoinKeyDay& d) {
         d.details = {{1, SlotDetails{}}};
       }},
      {"a link that is not https",
       [](JoinKeyDay& d) {
         d.details = {{1, JoinKeyDay::withLink(QUrl(QStringLiteral("http://zoom.us/j/1")))}};
       }},
      {"the linked slots not shown",
       [](JoinKeyDay& d) {
         d.setSlotCount(2);
         d.details.remove(1);
       }},
      {"another day's schedule",
       [](JoinKeyDay& d) { d.setDate(test::RunningProgram::today().addDays(1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JoinKeyDay day;
    c.change(day);
    EXPECT_EQ(day.joinAt(QTime(8, 0)), std::vector<QUrl>{});
    EXPECT_FALSE(day.joinable());
  }
}

// Two events running at once: the first in the window's order is joined.
TEST(MeetingJoinTest, OfTwoRunningTheFirstInTheWindowIsJoined) {
  JoinKeyDay day;
  day.setTimes(2, "9", "00", "10", "00");
  day.details[2] = JoinKeyDay::withLink(kWeekly);
  EXPECT_EQ(day.joinAt(QTime(9, 10)), std::vector<QUrl>{kStandup});
  EXPECT_EQ(day.joinAt(QTime(9, 40)), std::vector<QUrl>{kWeekly});
}

// The item and the tool tips are written only when they change: a tick that moves the
// day on by a second within the same event leaves them as drawn.
TEST(MeetingJoinTest, ATickThatChangesNoMeetingLeavesItsControlsAsDrawn) {
  JoinKeyDay day;
  day.details[1].summary = QStringLiteral("朝会");
  day.at(QTime(9, 10));
  day.tick();
  day.main.markPushed();
  day.at(QTime(9, 10, 1));
  day.tick();
  EXPECT_EQ(day.main.menuItem(u"MNUKJ").pending(), 0u);
  for (int n = 1; n <= kSlotCount; ++n)
    EXPECT_EQ(day.main.slot(n).frame.pending() & kToolTip, 0u) << "slot " << n;
}

struct ToolTipCase {
  const char* name;
  const char* summary;
  const char* location;
  const char* link;
  const char* start;
  const char* end;
  const char* toolTip;
  friend void PrintTo(const ToolTipCase& c, std::ostream* os) { *os << c.name; }
};

class SlotToolTipTable : public ::testing::TestWithParam<ToolTipCase> {};

TEST_P(SlotToolTipTable, TellsTheSummaryTimeLocationAndTheLinksHostOneALine) {
  const ToolTipCase& c = GetParam();
  SlotDetails details;
  details.summary = QString::fromUtf8(c.summary);
  details.location = QString::fromUtf8(c.location);
  details.meetingLink = QUrl(QString::fromUtf8(c.link));
  EXPECT_EQ(slotToolTip(details, QString::fromUtf8(c.start), QString::fromUtf8(c.end)),
            QString::fromUtf8(c.toolTip));
}

INSTANTIATE_TEST_SUITE_P(
    MeetingJoin, SlotToolTipTable,
    ::testing::Values(
        ToolTipCase{"Whole", "週次定例（開発・デザイン・営業の合同）", "本社 7F 会議室A",
                    "https://meet.google.com/abc-defg-hij", "10:00", "11:00",
                    "週次定例（開発・デザイン・営業の合同）\n10:00〜11:00\n本社 7F "
                    "会議室A\nmeet.google.com"},
        ToolTipCase{"NoLocationNorLink", "朝会", "", "", "9:00", "9:30", "朝会\n9:00〜9:30"},
        ToolTipCase{"NoSummary", "", "", "https://example.zoom.us/j/1", "9:05", "9:30",
                    "9:05〜9:30\nexample.zoom.us"},
        ToolTipCase{"EndingAsItStarts", "締切", "", "", "17:00", "17:00", "締切\n17:00"},
        ToolTipCase{"NoTimes", "メモ", "", "", "", "", "メモ"}),
    test::CaseName());

// The frames of the shown slots with details carry their tool tips; a slot without
// details, or not shown, carries none.
TEST(MeetingJoinTest, TheShownSlotsWithDetailsCarryTheirToolTips) {
  JoinKeyDay day;
  day.details[1].summary = QStringLiteral("朝会");
  day.details[1].location = QStringLiteral("会議室B");
  day.details.remove(3);
  day.details[5] = JoinKeyDay::withLink(kWeekly);  // beyond the four slots shown
  day.at(QTime(8, 0));
  day.tick();
  const QString expected[] = {QStringLiteral("朝会\n9:00〜9:30\n会議室B\nmeet.google.com"),
                              QStringLiteral("9:30〜10:00"), QString(),
                              QStringLiteral("17:00〜17:30\nteams.microsoft.com"), QString()};
  for (int n = 1; n <= kSlotCount; ++n)
    EXPECT_EQ(day.main.slot(n).frame.toolTip(), expected[n - 1]) << "slot " << n;
  day.program.setSlotDetails({});
  day.tick();
  for (int n = 1; n <= kSlotCount; ++n)
    EXPECT_EQ(day.main.slot(n).frame.toolTip(), QString()) << "slot " << n;
}

}  // namespace
}  // namespace vemra
