// Following a calendar, on the fake clock, ticks and source: what goes into the main
// window, when, and when the window is left alone.
#include "app/calendar_follower.h"
#include "app/program.h"
#include "entry/entry_dialog.h"
#include "main_window/main_window.h"
#include "tests/support/fake_calendar_source.h"
#include "tests/support/fake_day_parser.h"
#include "tests/support/line_calendar.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

#include <optional>

namespace vemra::test {
namespace {

using namespace std::chrono_literals;

class Following : public ::testing::Test {
 protected:
  // Eight in the morning lies before both meetings of this day in kTwoMeetings, so neither has
  // passed when the calendar is taken.
  Following() { fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0)); }

  MainWindowModel& main() { return program.main(); }
  QString cell(QStringView name) { return main().label(name).caption(); }
  // The slot count chosen in the window (1 to 5), 0 for none.
  int slotCount() { return main().slotCountSelection().selected() + 1; }
  // Joins the three date cells as they stand, so an expected "2024-03-05" also checks that month
  // and day carry their leading zero.
  QString date() { return cell(u"FYY") + u'-' + cell(u"FMM") + u'-' + cell(u"FDD"); }

  TestServices fakes;
  ProgramModel program{fakes.services()};
  FakeCalendarSource source;
  FakeDayParser parser;
  int commits = 0;
  CalendarFollower follower{program, source, parser, [this] { ++commits; }};
};

// Two events on 5 March and one on 6 March, so the same bytes give two slots on the first day and,
// after midnight, one slot named Planning.
const QByteArray kTwoMeetings =
    "2024-03-05 9:00-10:00 Standup\n2024-03-05 13:30-15:00 Review\n2024-03-06 11:00-12:00 "
    "Planning\n";

TEST_F(Following, StartUpFillsTheWindowWithTodaysEvents) {
  follower.follow({QStringLiteral("/home/ann/work.ics")});
  EXPECT_EQ(source.watched, QStringList{QStringLiteral("/home/ann/work.ics")});
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_EQ(commits, 0) << "nothing before the answer";

  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(slotCount(), 2);
  EXPECT_EQ(date(), QStringLiteral("2024-03-05"));
  EXPECT_EQ(cell(u"DD2"), QStringLiteral("20240305"));
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Standup"));
  EXPECT_EQ(main().slot(1).startHour.caption(), QStringLiteral("9"));
  EXPECT_EQ(main().slot(1).startMinute.caption(), QStringLiteral("00"));
  EXPECT_EQ(main().slot(2).frame.caption(), QStringLiteral("Review"));
  EXPECT_EQ(main().slot(2).startMinute.caption(), QStringLiteral("30"));
  EXPECT_EQ(main().slot(2).endHour.caption(), QStringLiteral("15"));
  // The commit is the dialog's: the day can now be saved under a name.
  EXPECT_TRUE(main().menuItem(u"MNUB(2)").isVisible());
  EXPECT_EQ(program.dialog(), nullptr) << "no dialog is left open";
}

TEST_F(Following, FollowsAFileThatIsRewritten) {
  follower.follow({QStringLiteral("work.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));

  source.change();
  ASSERT_TRUE(source.answerBytes("2024-03-05 10:15-11:00 Moved\n"));
  EXPECT_EQ(commits, 2);
  EXPECT_EQ(slotCount(), 1);
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Moved"));
  EXPECT_EQ(main().slot(1).startHour.caption(), QStringLiteral("10"));
  // The second slot of the first version does not stay behind, even hidden.
  EXPECT_EQ(main().slot(2).frame.caption().trimmed(), QString());
  EXPECT_EQ(main().slot(2).startHour.caption(), QStringLiteral("0")) << "no time";

  // Back to two slots: the second slot's rows keep their titles.
  source.change();
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  EXPECT_EQ(commits, 3);
  EXPECT_EQ(slotCount(), 2);
  EXPECT_EQ(main().slot(2).startTitle.caption(), QStringLiteral("開始時刻"));
  EXPECT_EQ(main().slot(2).endTitle.caption(), QStringLiteral("終了時刻"));
  source.change();
  ASSERT_TRUE(source.answerBytes("2024-03-05 10:15-11:00 Moved\n"));

  // Written again with the same day: the window is not rewritten (a rewrite would
  // reset the ahead flags of times already passed).
  source.change();
  ASSERT_TRUE(source.answerBytes("2024-03-05 10:15-11:00 Moved\n2024-03-07 9:00-9:30 Later\n"));
  EXPECT_EQ(commits, 4);
}

// Every label's caption and visibility, the slot count and the window's height: what
// the window shows and what the tick reads.
QStringList windowState(MainWindowModel& main) {
  QStringList state;
  for (const Label& l : main.labels())
    state << l.name() + u'=' + l.caption() +
                 (l.isVisible() ? QString() : QStringLiteral(" (hidden)"));
  state << QStringLiteral("Op1=%1").arg(main.slotCountSelection().selected())
        << QStringLiteral("height=%1").arg(main.window().outerHeight());
  return state;
}

TEST_F(Following, ADayEmptiedShowsTheClockAloneAsAtStartUp) {
  TestServices freshFakes;
  ProgramModel fresh{freshFakes.services()};
  follower.follow({QStringLiteral("work.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  fakes.clock.set(QDate(2024, 3, 5), QTime(9, 30));
  program.tick();
  ASSERT_EQ(slotCount(), 2);

  source.change();
  ASSERT_TRUE(source.answerBytes("2024-03-06 11:00-12:00 Planning\n"));
  EXPECT_EQ(commits, 2);
  fakes.clock.set(QDate(2024, 3, 5), QTime(9, 31));
  freshFakes.clock.set(QDate(2024, 3, 5), QTime(9, 31));
  program.tick();
  fresh.tick();
  EXPECT_EQ(windowState(main()), windowState(fresh.main()));

  // The calendar's again: the next day with events fills the window.
  source.change();
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  EXPECT_EQ(commits, 3);
  EXPECT_EQ(slotCount(), 2);
  EXPECT_EQ(main().slot(2).frame.caption(), QStringLiteral("Review"));
}

TEST_F(Following, ChangesWhileReadingAreReadOnceMore) {
  follower.follow({QStringLiteral("work.ics")});
  source.change();
  source.change();
  EXPECT_EQ(source.requests.size(), 1u) << "one reading at a time";
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  ASSERT_EQ(source.requests.size(), 1u) << "the change during the reading is read";
  ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n"));
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Late"));
  EXPECT_TRUE(source.requests.empty());
}

TEST_F(Following, MidnightTakesTheNewDay) {
  fakes.clock.set(QDate(2024, 3, 5), QTime(23, 59, 0));
  follower.follow({QStringLiteral("work.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  fakes.clock.set(QDate(2024, 3, 5), QTime(23, 59, 59, 990));
  program.tick();
  EXPECT_TRUE(source.requests.empty());

  fakes.clock.set(QDate(2024, 3, 6), QTime(0, 0, 0, 5));
  program.tick();
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  EXPECT_EQ(date(), QStringLiteral("2024-03-06"));
  EXPECT_EQ(slotCount(), 1);
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Planning"));
  // A file is watched, not polled: nothing more until the next midnight.
  fakes.clock.set(QDate(2024, 3, 6), QTime(23, 59, 59));
  program.tick();
  EXPECT_TRUE(source.requests.empty());
}

TEST_F(Following, AnAddressIsReadAgainEveryQuarterHourWithItsValidators) {
  follower.follow({QStringLiteral("https://cal.example.org/private/secret/basic.ics")});
  EXPECT_TRUE(source.watched.isEmpty()) << "an address is not watched";
  ASSERT_TRUE(source.answerBytes(kTwoMeetings, "\"v1\""));
  EXPECT_EQ(commits, 1);
  fakes.clock.advance(15 * 60 * 1000 - 10);
  program.tick();
  EXPECT_TRUE(source.requests.empty());

  fakes.clock.advance(10);
  program.tick();
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_EQ(source.requests.front().validators.etag, "\"v1\"");
  ASSERT_TRUE(source.answerUnchanged());
  EXPECT_EQ(commits, 1) << "an unchanged calendar changes nothing";
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Standup"));
}

// The follower's deadlines are the wall clock's, seen at the ticks: a suspend, or the
// clock set either way, between two ticks. Read at 8:00; then the ticks at `ticks`,
// after each of which `reads` readings have been asked for in all (the first one's
// included).
struct DeadlineCase {
  const char* name;
  const char* source;
  std::vector<std::pair<QDateTime, int>> ticks;
};

class Deadlines : public Following, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(Deadlines, AreSeenAtTheNextTick) {
  follower.follow({QString::fromLatin1(GetParam().source)});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  for (const auto& [at, reads] : GetParam().ticks) {
    SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
    fakes.clock.set(at.date(), at.time());
    program.tick();
    EXPECT_EQ(source.readCount, reads);
    while (source.answerBytes(kTwoMeetings)) {
    }
  }
  // The last tick's day is the window's.
  EXPECT_EQ(date(), GetParam().ticks.back().first.date().toString(u"yyyy-MM-dd"));
}

const QDateTime kMar5 = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
const QDateTime kMar6 = QDateTime(QDate(2024, 3, 6), QTime(0, 0));

INSTANTIATE_TEST_SUITE_P(
    Clock, Deadlines,
    ::testing::Values(
        // 23:59, then the lid is opened at 7:00 the next day: one tick reads the new day.
        DeadlineCase{"SuspendAcrossMidnight",
                     "work.ics",
                     {{kMar5.addSecs(23 * 3600 + 59 * 60), 1},
                      {kMar6.addSecs(7 * 3600), 2},
                      {kMar6.addSecs(7 * 3600 + 1), 2}}},
        DeadlineCase{"AnAddressAfterASuspend",
                     "https://cal.example.org/a.ics",
                     {{kMar5.addSecs(8 * 3600 + 60), 1},
                      {kMar5.addSecs(11 * 3600), 2},
                      {kMar5.addSecs(11 * 3600 + 1), 2},
                      {kMar5.addSecs(11 * 3600 + 15 * 60), 3}}},
        // Set back an hour: the refresh is 15 minutes from then, not an hour and a quarter.
        DeadlineCase{"AnAddressWithTheClockSetBack",
                     "https://cal.example.org/a.ics",
                     {{kMar5.addSecs(7 * 3600), 1},
                      {kMar5.addSecs(7 * 3600 + 14 * 60), 1},
                      {kMar5.addSecs(7 * 3600 + 15 * 60), 2}}},
        DeadlineCase{"AnAddressWithTheClockSetForward",
                     "https://cal.example.org/a.ics",
                     {{kMar5.addSecs(8 * 3600 + 60), 1}, {kMar5.addSecs(10 * 3600), 2}}},
        // Set back across midnight, and forward again: each day is read for.
        DeadlineCase{"AFileWithTheClockSetToAnotherDay",
                     "work.ics",
                     {{kMar5.addSecs(-3600), 2},
                      {kMar5.addSecs(-60), 2},
                      {kMar5.addSecs(8 * 3600), 3},
                      {kMar6.addSecs(9 * 3600), 4}}}),
    [](const auto& row) { return std::string(row.param.name); });

// What a person may do after the calendar's day was taken; each wins over the
// calendar's next version.
struct PersonCase {
  // Becomes the end of the test's name, so it may hold letters, digits and underscores only.
  const char* name;
  std::function<void(ProgramModel&)> act;
};

// Following is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class PersonFirst : public Following, public ::testing::WithParamInterface<PersonCase> {};

TEST_P(PersonFirst, TheWindowIsLeftAlone) {
  follower.follow({QStringLiteral("work.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  GetParam().act(program);
  const QString shown = main().slot(1).frame.caption();

  source.change();
  ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n"));
  EXPECT_EQ(main().slot(1).frame.caption(), shown);
  EXPECT_EQ(commits, 1);
  // Midnight too.
  fakes.clock.set(QDate(2024, 3, 6), QTime(0, 0, 1));
  program.tick();
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  EXPECT_EQ(main().slot(1).frame.caption(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PersonFirst,
    ::testing::Values(
        PersonCase{"CommittedDialog",
                   [](ProgramModel& p) {
                     // A failed assertion in here leaves only this lambda. The test is marked as
                     // failed, but its body runs on.
                     ASSERT_TRUE(p.run(u"MNUI(1)"));
                     p.dialog()->slot(1).name.setText(QStringLiteral("Mine"));
                     ASSERT_TRUE(p.runDialog(u"C1"));
                   }},
        // A record shown from a schedule file writes the cells.
        PersonCase{"RecordShown",
                   [](ProgramModel& p) {
                     // Sets the cells directly, without the dialog, so the follower has to notice
                     // the edit from the window's contents and not from a dialog commit.
                     p.main().cell(cell::kNamesFirst + 1).setCaption(QStringLiteral("Filed"));
                     p.main().cell(cell::kHoursFirst).setCaption(QStringLiteral("8"));
                   }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Following, TheTickChangesNothingThatCounts) {
  follower.follow({QStringLiteral("work.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  // The day runs on past the first slot: flags and marks change as times pass.
  fakes.clock.set(QDate(2024, 3, 5), QTime(10, 30));
  for (int i = 0; i < 3; ++i) program.tick();
  source.change();
  ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n"));
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Late"));
}

TEST_F(Following, AFailureKeepsTheDayAndIsToldOnce) {
  follower.follow({QStringLiteral("https://cal.example.org/private/secret/basic.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  for (int i = 0; i < 2; ++i) {
    fakes.clock.advance(15 * 60 * 1000);
    program.tick();
    ASSERT_TRUE(source.answerError(CalendarReadError::ServerAnswer, 503));
  }
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Standup"));
  ASSERT_EQ(fakes.notifier.texts.size(), 1u) << "one notice for a run of failures";
  const QString body = fakes.notifier.texts.front().body;
  EXPECT_EQ(body, QStringLiteral("cal.example.org: サーバーの応答は 503 でした。"));
  EXPECT_FALSE(body.contains(u"secret"));
  // The prompter fails the test on any box; none was shown.

  // Good again, then failing again: told again.
  fakes.clock.advance(15 * 60 * 1000);
  program.tick();
  ASSERT_TRUE(source.answerUnchanged());
  fakes.clock.advance(15 * 60 * 1000);
  program.tick();
  ASSERT_TRUE(source.answerBytes("<html>sign in</html>"));
  ASSERT_EQ(fakes.notifier.texts.size(), 2u);
  EXPECT_EQ(fakes.notifier.texts.back().body,
            QStringLiteral("cal.example.org: カレンダー(iCalendar)ではありません。"));
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Standup"));
}

TEST_F(Following, AFailureAtMidnightTakesTheNewDayFromTheLastGoodCalendar) {
  fakes.clock.set(QDate(2024, 3, 5), QTime(23, 50));
  follower.follow({QStringLiteral("https://cal.example.org/basic.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  fakes.clock.set(QDate(2024, 3, 6), QTime(0, 0, 1));
  program.tick();
  ASSERT_TRUE(source.answerError(CalendarReadError::Unreachable));
  EXPECT_EQ(fakes.notifier.texts.size(), 1u);
  EXPECT_EQ(date(), QStringLiteral("2024-03-06"));
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Planning"));
}

TEST_F(Following, AnotherSourceDropsTheAnswerOfTheFirst) {
  follower.follow({QStringLiteral("old.ics")});
  follower.follow({QStringLiteral("new.ics")});
  ASSERT_EQ(source.requests.size(), 2u);
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));  // old.ics's, late
  EXPECT_EQ(commits, 0);
  ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n"));
  EXPECT_EQ(main().slot(1).frame.caption(), QStringLiteral("Late"));

  follower.follow({});
  EXPECT_TRUE(source.requests.empty());
  EXPECT_TRUE(source.watched.isEmpty());
  fakes.clock.set(QDate(2024, 3, 6), QTime(9, 0));
  program.tick();
  EXPECT_TRUE(source.requests.empty()) << "nothing followed, nothing read";
}

// Several calendars: each read, watched and told on its own, their days merged.
class SeveralCalendars : public Following {
 protected:
  // As the shell listens: each change is drawn at once, by a tick.
  SeveralCalendars() {
    follower.onChanged([this] {
      ++changes;
      program.tick();
    });
  }
  QStringList names() {
    QStringList shown;
    for (int k = 1; k <= slotCount(); ++k) shown << main().slot(k).frame.caption();
    return shown;
  }
  CalendarState state(int index) { return follower.calendars().at(static_cast<size_t>(index)); }

  const QString work = QStringLiteral("/home/ann/work.ics");
  const QString home = QStringLiteral("https://cal.example.org/private/home.ics");
  int changes = 0;
};

TEST_F(SeveralCalendars, MergeTheirDaysEachReadOnItsOwn) {
  follower.follow({work, home});
  EXPECT_EQ(source.watched, QStringList{work}) << "the file is watched, the address not";
  ASSERT_EQ(source.requests.size(), 2u);
  EXPECT_EQ(state(0).kind, CalendarState::Kind::Waiting);
  ASSERT_TRUE(source.answerBytesFor(work, kTwoMeetings));
  EXPECT_EQ(names(), (QStringList{"Standup", "Review"}));
  ASSERT_TRUE(source.answerBytesFor(home, "2024-03-05 12:00-13:00 Lunch\n"));
  EXPECT_EQ(names(), (QStringList{"Standup", "Lunch", "Review"}));
  EXPECT_EQ(commits, 2);

  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 5));
  const CalendarState read = state(0);
  EXPECT_EQ(read.kind, CalendarState::Kind::Read);
  EXPECT_EQ(read.readAt, QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
  EXPECT_EQ(read.eventsToday, 2);
  EXPECT_EQ(state(1).eventsToday, 1);

  // The file rewritten: only it is read again.
  source.change(work);
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_EQ(source.requests.front().source, work);
  ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n"));
  EXPECT_EQ(names(), (QStringList{"Lunch", "Late"}));

  // The address fails: its last good day stays, told once for it.
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 15));
  program.tick();
  ASSERT_EQ(source.requests.size(), 1u);
  ASSERT_TRUE(source.answerError(CalendarReadError::Unreachable));
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 30));
  program.tick();
  ASSERT_TRUE(source.answerError(CalendarReadError::Unreachable));
  EXPECT_EQ(names(), (QStringList{"Lunch", "Late"}));
  ASSERT_EQ(fakes.notifier.texts.size(), 1u);
  EXPECT_TRUE(fakes.notifier.texts.front().body.startsWith(u"cal.example.org"));
  const CalendarState failed = state(1);
  EXPECT_EQ(failed.kind, CalendarState::Kind::Failed);
  EXPECT_EQ(failed.failure, fakes.notifier.texts.front().body);
  EXPECT_EQ(failed.failingSince, QDateTime(QDate(2024, 3, 5), QTime(8, 15)));
  EXPECT_EQ(failed.readAt, QDateTime(QDate(2024, 3, 5), QTime(8, 0))) << "the last good one";

  // The file fails too: its own notice.
  source.change(work);
  ASSERT_TRUE(source.answerBytes("<html>"));
  EXPECT_EQ(fakes.notifier.texts.size(), 2u);
  EXPECT_EQ(names(), (QStringList{"Lunch", "Late"}));
  EXPECT_GT(changes, 0);
}

TEST_F(SeveralCalendars, AreAddedAndRemovedAndRemembered) {
  follower.follow({work});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  changes = 0;

  follower.add(home);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(fakes.settings.value(QStringLiteral("calendar/sources")).toStringList(),
            (QStringList{work, home}));
  ASSERT_EQ(follower.calendars().size(), 2u);
  EXPECT_EQ(state(1).source, home);
  EXPECT_EQ(state(1).kind, CalendarState::Kind::Waiting);
  ASSERT_TRUE(source.answerBytesFor(home, "2024-03-05 12:00-13:00 Lunch\n"));
  EXPECT_EQ(names(), (QStringList{"Standup", "Lunch", "Review"}));
  follower.add(QStringLiteral(" ") + home);
  EXPECT_EQ(follower.calendars().size(), 2u) << "followed once";

  // Read all: one reading each.
  follower.readAll();
  EXPECT_EQ(source.requests.size(), 2u);
  while (source.answerUnchanged()) {
  }
  EXPECT_EQ(commits, 2) << "nothing changed";

  // Removed: its events leave at once, and it is forgotten.
  follower.remove(0);
  EXPECT_EQ(names(), QStringList{"Lunch"});
  EXPECT_EQ(fakes.settings.value(QStringLiteral("calendar/sources")).toStringList(),
            QStringList{home});
  EXPECT_TRUE(source.watched.isEmpty());
  source.change(work);
  EXPECT_TRUE(source.requests.empty()) << "no longer watched";
  follower.remove(0);
  EXPECT_EQ(slotCount(), 0) << "the clock alone";
  EXPECT_FALSE(fakes.settings.value(QStringLiteral("calendar/sources")).isValid());
  follower.remove(0);  // none left: nothing
}

TEST_F(SeveralCalendars, AnAnswerForACalendarRemovedIsDropped) {
  follower.follow({work, home});
  follower.remove(0);
  ASSERT_TRUE(source.answerBytesFor(work, kTwoMeetings));
  EXPECT_EQ(commits, 0);
  ASSERT_TRUE(source.answerBytesFor(home, "2024-03-05 12:00-13:00 Lunch\n"));
  EXPECT_EQ(names(), QStringList{"Lunch"});
}

// The day's events come later than the bytes, as the program's child answers: what
// happens while a parse is under way.
class ParsedLater : public ::testing::Test {
 protected:
  ParsedLater() {
    fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0));
    parser.hold = true;
  }
  QString slot1() { return program.main().slot(1).frame.caption(); }

  TestServices fakes;
  ProgramModel program{fakes.services()};
  FakeCalendarSource source;
  FakeDayParser parser;
  int commits = 0;
  std::optional<CalendarFollower> follower{std::in_place, program, source, parser,
                                           [this] { ++commits; }};
};

TEST_F(ParsedLater, ChangesDuringTheParseAreReadOnceItIsDone) {
  follower->follow({QStringLiteral("work.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  ASSERT_EQ(parser.requests.size(), 1u);
  EXPECT_EQ(parser.requests.front().day, QDate(2024, 3, 5));
  EXPECT_EQ(commits, 0) << "nothing before the parse answers";
  source.change();
  source.change();
  EXPECT_TRUE(source.requests.empty()) << "one reading and parse at a time";

  ASSERT_TRUE(parser.answer());
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(slot1(), QStringLiteral("Standup"));
  ASSERT_EQ(source.requests.size(), 1u) << "the change during the parse is read";
  ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n"));
  ASSERT_TRUE(parser.answer());
  EXPECT_EQ(slot1(), QStringLiteral("Late"));
  EXPECT_TRUE(source.requests.empty());
  EXPECT_TRUE(parser.requests.empty());
}

TEST_F(ParsedLater, AnotherSourceDropsTheParseOfTheFirst) {
  follower->follow({QStringLiteral("old.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  follower->follow({QStringLiteral("new.ics")});
  ASSERT_TRUE(parser.answer());  // old.ics's, late
  EXPECT_EQ(commits, 0);
  ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n"));
  ASSERT_TRUE(parser.answer());
  EXPECT_EQ(slot1(), QStringLiteral("Late"));
}

TEST_F(ParsedLater, ATooComplexDayKeepsTheLastGoodOneAndIsToldOnce) {
  follower->follow({QStringLiteral("https://cal.example.org/private/secret/basic.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings, "\"v1\""));
  ASSERT_TRUE(parser.answer());
  for (int i = 0; i < 2; ++i) {
    fakes.clock.advance(15 * 60 * 1000);
    program.tick();
    ASSERT_EQ(source.requests.size(), 1u);
    ASSERT_TRUE(source.answerBytes("2024-03-05 16:00-17:00 Late\n", "\"v2\""));
    // The same bytes are refused again without a second parse.
    if (i == 0) {
      ASSERT_TRUE(parser.answer(failedDay(CalendarReadError::TooComplex)));
    }
    EXPECT_TRUE(parser.requests.empty());
  }
  EXPECT_EQ(parser.parseCount, 2);
  EXPECT_EQ(slot1(), QStringLiteral("Standup"));
  EXPECT_EQ(commits, 1);
  ASSERT_EQ(fakes.notifier.texts.size(), 1u) << "one notice for a run of failures";
  EXPECT_EQ(fakes.notifier.texts.front().body,
            QStringLiteral("cal.example.org: 予定が複雑すぎて、時間内に読み込めませんでした。"));
  // Those bytes are not kept: the next reading asks for the whole calendar again.
  fakes.clock.advance(15 * 60 * 1000);
  program.tick();
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_TRUE(source.requests.front().validators.etag.isEmpty());
}

// Parsing costs the child's start and the whole calendar's expansion: bytes already
// parsed for the day are not parsed again, whether the server says they did not change
// or sends them again; a new day parses them anew.
TEST_F(ParsedLater, TheSameBytesOnTheSameDayAreNotParsedAgain) {
  follower->follow({QStringLiteral("https://cal.example.org/basic.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings, "\"v1\""));
  ASSERT_TRUE(parser.answer());
  ASSERT_EQ(commits, 1);
  fakes.clock.advance(15 * 60 * 1000);
  program.tick();
  ASSERT_TRUE(source.answerUnchanged());
  fakes.clock.advance(15 * 60 * 1000);
  program.tick();
  ASSERT_TRUE(source.answerBytes(kTwoMeetings, "\"v1-again\""));
  EXPECT_TRUE(parser.requests.empty());
  EXPECT_EQ(parser.parseCount, 1);
  EXPECT_TRUE(source.requests.empty()) << "each reading done";

  // Tomorrow the same bytes hold another day.
  fakes.clock.set(QDate(2024, 3, 6), QTime(0, 0, 1));
  program.tick();
  ASSERT_EQ(source.requests.size(), 1u) << "read again at midnight";
  ASSERT_TRUE(source.answerUnchanged());
  ASSERT_EQ(parser.requests.size(), 1u);
  EXPECT_EQ(parser.requests.front().day, QDate(2024, 3, 6));
  ASSERT_TRUE(parser.answer());
  EXPECT_EQ(slot1(), QStringLiteral("Planning"));
}

TEST_F(ParsedLater, TheParseAnsweringAfterTheFollowerHasGoneDoesNothing) {
  follower->follow({QStringLiteral("work.ics")});
  ASSERT_TRUE(source.answerBytes(kTwoMeetings));
  follower.reset();
  ASSERT_TRUE(parser.answer());
  EXPECT_EQ(commits, 0);
}

// The calendars given replace those remembered; none given, the remembered ones.
TEST(FollowedCalendars, AreRememberedUntilForgotten) {
  MemorySettings settings;
  const auto given = [](QStringList list) { return std::optional<QStringList>(std::move(list)); };
  struct Step {
    const char* name;
    std::optional<QStringList> given;
    const char* directory;
    QStringList followed;
  };
  const Step steps[] = {
      {"nothing yet", std::nullopt, "/home/ann", {}},
      {"a file, made absolute",
       given({"plans/work.ics"}),
       "/home/ann",
       {"/home/ann/plans/work.ics"}},
      {"remembered", std::nullopt, "/tmp", {"/home/ann/plans/work.ics"}},
      {"several replace it, each once",
       given({"webcal://example.org/a.ics", "home.ics", " webcal://example.org/a.ics "}),
       "/tmp",
       {"webcal://example.org/a.ics", "/tmp/home.ics"}},
      {"remembered in order", std::nullopt, "/", {"webcal://example.org/a.ics", "/tmp/home.ics"}},
      {"an empty one forgets them all", given({""}), "/tmp", {}},
      {"forgotten", std::nullopt, "/tmp", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(followedCalendars(settings, step.given, QString::fromLatin1(step.directory)),
              step.followed);
  }
  EXPECT_FALSE(settings.value(QStringLiteral("calendar/sources")).isValid());
}

TEST(FollowedCalendars, TheOneCalendarOfTheOlderKeyIsCarriedOverOnce) {
  MemorySettings settings;
  settings.setValue(QStringLiteral("calendar/source"), QStringLiteral("/home/ann/work.ics"));
  const QStringList carried{QStringLiteral("/home/ann/work.ics")};
  EXPECT_EQ(followedCalendars(settings, std::nullopt, "/tmp"), carried);
  EXPECT_FALSE(settings.value(QStringLiteral("calendar/source")).isValid());
  EXPECT_EQ(settings.value(QStringLiteral("calendar/sources")).toStringList(), carried);
  EXPECT_EQ(followedCalendars(settings, std::nullopt, "/tmp"), carried);
  // Given ones replace it, carried over or not.
  settings.setValue(QStringLiteral("calendar/source"), QStringLiteral("/home/ann/old.ics"));
  EXPECT_EQ(followedCalendars(settings, QStringList{QStringLiteral("/home/ann/new.ics")}, "/tmp"),
            QStringList{QStringLiteral("/home/ann/new.ics")});
  EXPECT_FALSE(settings.value(QStringLiteral("calendar/source")).isValid());
}

}  // namespace
}  // namespace vemra::test
