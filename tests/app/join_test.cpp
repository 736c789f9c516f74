// Joining a meeting from its notice: the whole program over fakes, the day's links
// given as a day's source would give them, the user's click on "参加" played by the
// fake notifier, and what the program asked to open seen by the fake opener.
#include "tests/support/printers.h"
#include "tests/support/running_program.h"

#include <QHash>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vemra {
namespace {

const QUrl kWeekly(QStringLiteral("https://meet.google.com/abc-defg-hij"));

// Today: slot 1 "朝会" 9:05 to 9:30 without a link, slot 2 "週次" 10:00 to 11:00 with
// one, slot 3 "日報" 17:00 to 17:30 without.
class JoinDay : public test::RunningProgram {
 public:
  JoinDay() {
    setSlotCount(3);
    setDate(today());
    setTimes(1, "9", "05", "9", "30");
    setTimes(2, "10", "00", "11", "00");
    setTimes(3, "17", "00", "17", "30");
    main.slot(1).frame.setCaption(QStringLiteral("朝会"));
    main.slot(2).frame.setCaption(QStringLiteral("週次"));
    main.slot(3).frame.setCaption(QStringLiteral("日報"));
    links.insert(2, kWeekly);
    program.setSlotDetails([this](int slot) -> std::optional<SlotDetails> {
      std::optional<SlotDetails> details;
      if (links.contains(slot)) details.emplace().meetingLink = links.value(slot);
      return details;
    });
  }

  // The notices given by ticks just before and at `time`, forgetting them.
  std::vector<TimeReached> noticesAt(QTime time) {
    at(time.addMSecs(-10));
    tick();
    at(time);
    tick();
    std::vector<TimeReached> given;
    given.swap(fakes.notifier.notices);
    return given;
  }
  const std::vector<QUrl>& opened() const { return fakes.links.opened; }

  QHash<int, QUrl> links;  // by slot
};

// Which notices offer to join, and what a click on each opens. Nothing is opened
// before the click.
TEST(JoinTest, TheStartAndTheReminderOfAnEventWithALinkOfferToJoinIt) {
  struct Case {
    const char* name;
    QTime at;
    int slot;
    bool isEnd;
    bool joinable;
  };
  const Case cases[] = {
      {"start with a link", QTime(10, 0), 2, false, true},
      {"reminder with a link", QTime(9, 55), 2, false, true},
      {"end with a link", QTime(11, 0), 2, true, false},
      {"start without a link", QTime(9, 5), 1, false, false},
      {"reminder without a link", QTime(16, 55), 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JoinDay day;
    day.program.run(u"MNUNR(2)");  // a reminder 5 minutes before each start
    const std::vector<TimeReached> given = day.noticesAt(c.at);
    ASSERT_EQ(given.size(), 1u);
    const TimeReached& notice = given.front();
    EXPECT_EQ(notice.slot, c.slot);
    EXPECT_EQ(notice.isEnd, c.isEnd);
    EXPECT_EQ(notice.joinable, c.joinable);
    EXPECT_TRUE(day.opened().empty()) << "opened without the user's action";
    day.fakes.notifier.invokeJoin(notice);
    const std::vector<QUrl> expected =
        c.joinable ? std::vector<QUrl>{kWeekly} : std::vector<QUrl>{};
    EXPECT_EQ(day.opened(), expected);
  }
}

// A click opens the link of the event the notice told of as it is at the click; an
// event gone or moved to another time since opens nothing.
TEST(JoinTest, AJoinOpensTheLinkOfTheEventStillThere) {
  const QUrl kMoved(QStringLiteral("https://us02web.zoom.us/j/123456789?pwd=abc"));
  struct Case {
    const char* name;
    std::function<void(JoinDay&)> change;  // between the notice and the click
    std::vector<QUrl> opened;
  };
  const Case cases[] = {
      {"unchanged", [](JoinDay&) {}, {kWeekly}},
      {"link changed", [&](JoinDay& d) { d.links[2] = kMoved; }, {kMoved}},
      {"link removed", [](JoinDay& d) { d.links.remove(2); }, {}},
      {"moved to 10:30", [](JoinDay& d) { d.setTimes(2, "10", "30", "11", "00"); }, {}},
      {"renamed", [](JoinDay& d) { d.main.slot(2).frame.setCaption(QStringLiteral("面談")); }, {}},
      {"slots fewer", [](JoinDay& d) { d.setSlotCount(1); }, {}},
      {"another day shown", [](JoinDay& d) { d.setDate(JoinDay::today().addDays(-1)); }, {}},
      {"moved up to slot 1",
       [&](JoinDay& d) {
         d.setTimes(1, "10", "00", "11", "00");
         d.main.slot(1).frame.setCaption(QStringLiteral("週次"));
         d.setTimes(2, "17", "00", "17", "30");
         d.main.slot(2).frame.setCaption(QStringLiteral("日報"));
         d.links = {{1, kMoved}};
       },
       {kMoved}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JoinDay day;
    const std::vector<TimeReached> given = day.noticesAt(QTime(10, 0));
    ASSERT_EQ(given.size(), 1u);
    ASSERT_TRUE(given.front().joinable);
    day.at(QTime(10, 1));
    c.change(day);
    day.tick();  // as after every event: the slot count and the warning follow the cells
    day.fakes.notifier.invokeJoin(given.front());
    EXPECT_EQ(day.opened(), c.opened);
  }
}

// A link that fails the check is neither offered nor opened, even by a notice that
// claims it can be joined.
TEST(JoinTest, ALinkThatIsNotHttpsToAHostWithoutUserInfoIsNeverOpened) {
  const char* const links[] = {
      "http://meet.google.com/abc-defg-hij",
      "https://user:secret@zoom.us/j/1",
      "https://user@zoom.us/j/1",
      "https:///j/1",
      "javascript:alert(1)",
      "file:///etc/passwd",
  };
  for (const char* link : links) {
    SCOPED_TRACE(link);
    JoinDay day;
    day.links[2] = QUrl(QString::fromUtf8(link));
    const std::vector<TimeReached> given = day.noticesAt(QTime(10, 0));
    ASSERT_EQ(given.size(), 1u);
    EXPECT_FALSE(given.front().joinable);
    TimeReached claimed = given.front();
    claimed.joinable = true;
    day.fakes.notifier.invokeJoin(claimed);
    EXPECT_TRUE(day.opened().empty());
  }
}

// A snoozed notice that comes again offers to join as the event is then.
TEST(JoinTest, ANoticeToldAgainOffersToJoinWhileTheEventHasALink) {
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked);
    JoinDay day;
    const std::vector<TimeReached> given = day.noticesAt(QTime(10, 0));
    ASSERT_EQ(given.size(), 1u);
    day.at(QTime(10, 0, 10));
    day.fakes.notifier.invokeSnooze(given.front());
    if (!linked) day.links.clear();
    const std::vector<TimeReached> again = day.noticesAt(QTime(10, 5, 10));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again.front().again);
    EXPECT_EQ(again.front().joinable, linked);
  }
}

}  // namespace
}  // namespace vemra
