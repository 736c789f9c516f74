// The calendars dialog's model and the calendar menu's first line, over a fake list of
// calendars, the scripted prompter and file dialogs: no widget.
#include "app/calendars_dialog.h"

#include "app/program.h"
#include "main_window/main_window.h"
#include "tests/support/fake_calendar_list.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/test_services.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vemra {
namespace {

namespace names = calendars_dialog;
using Kind = test::ScriptedFileChooser::Kind;

const QDate kToday(2024, 3, 5);
const QString kAddressPrompt = u"カレンダーのアドレス (https://、http://、webcal://):"_s;
const QString kAddressTitle = u"カレンダーのアドレスを追加"_s;

CalendarState read(const QString& source, QTime at, int events) {
  CalendarState s;
  s.source = source;
  s.kind = CalendarState::Kind::Read;
  s.readAt = QDateTime(kToday, at);
  s.eventsToday = events;
  return s;
}

CalendarState failed(const QString& source, QTime since, const QString& failure) {
  CalendarState s;
  s.source = source;
  s.kind = CalendarState::Kind::Failed;
  s.failure = failure;
  s.failingSince = QDateTime(kToday, since);
  return s;
}

class CalendarsDialog : public ::testing::Test {
 protected:
  CalendarsDialog() {
    fakes.clock.set(kToday, QTime(9, 30));
    dialog.onChanged([this] { ++drawn; });
  }

  void attach() { dialog.attach(calendars, files); }
  bool enabled(const char16_t* button) { return dialog.button(button).isEnabled(); }
  QString menuLine() { return program.main().menuItem(names::kMenuState).caption(); }
  std::vector<CalendarRow> rows() { return dialog.list().rows(); }

  test::TestServices fakes;
  ProgramModel program{fakes.services()};
  CalendarsDialogModel dialog{program};
  test::FakeCalendarList calendars;
  test::ScriptedFileChooser files;
  int drawn = 0;
};

TEST_F(CalendarsDialog, WithoutCalendarsOpensFromTheMenuEmptyAndOnlyCloses) {
  EXPECT_EQ(menuLine(), u"カレンダーはありません"_s);
  EXPECT_FALSE(dialog.window().isVisible());
  EXPECT_TRUE(program.run(names::kMenuOpen));
  EXPECT_TRUE(dialog.window().isVisible());
  EXPECT_EQ(dialog.window().caption(), u"カレンダーの設定"_s);
  EXPECT_EQ(dialog.summary().caption(), u"カレンダーはありません"_s);
  EXPECT_TRUE(rows().empty());
  for (const char16_t* b : {names::kAddFile, names::kAddAddress, names::kRemove, names::kReadAll}) {
    SCOPED_TRACE(QString::fromUtf16(b).toStdString());
    EXPECT_FALSE(enabled(b));
    EXPECT_FALSE(dialog.run(b));
  }
  EXPECT_TRUE(dialog.run(names::kClose));
  EXPECT_FALSE(dialog.window().isVisible());
}

TEST_F(CalendarsDialog, AddsTheFileChosenByItsAbsolutePathAndSelectsIt) {
  attach();
  struct Case {
    const char* name;
    std::optional<QString> chosen;
    std::optional<QString> added;
  };
  const Case cases[] = {
      {"absolute", u"/home/ann/plans/../work.ics"_s, u"/home/ann/work.ics"_s},
      {"relative", u"plans/home.ics"_s, QDir::current().absoluteFilePath(u"plans/home.ics"_s)},
      {"cancelled", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = calendars.added.size();
    files.expect(Kind::Open, c.chosen);
    EXPECT_TRUE(dialog.run(names::kAddFile));
    ASSERT_EQ(files.shown.back().title, u"カレンダーのファイルを追加"_s);
    EXPECT_EQ(files.shown.back().filter, u"iCalendar (*.ics)"_s);
    if (!c.added) {
      EXPECT_EQ(calendars.added.size(), before);
      continue;
    }
    ASSERT_EQ(calendars.added.size(), before + 1);
    EXPECT_EQ(calendars.added.last(), *c.added);
    // The new calendar's row is selected, waiting for its first reading.
    EXPECT_EQ(dialog.list().selected(), static_cast<int>(calendars.states.size()) - 1);
    EXPECT_EQ(rows().back().state, u"読み込み中…"_s);
    EXPECT_TRUE(enabled(names::kRemove));
  }
  // Changes inside the dialog's own commands are drawn as the command returns.
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(rows().at(0).source, u"work.ics"_s);
}

TEST_F(CalendarsDialog, AddsAnAddressOnlyWhenItCanBeRead) {
  attach();
  struct Case {
    const char* name;
    std::optional<QString> typed;
    QString added;    // empty: none
    QString refusal;  // empty: no box
  };
  const Case cases[] = {
      {"webcal",
       u"  webcal://cal.example.org/private/s3cret/basic.ics "_s,
       u"webcal://cal.example.org/private/s3cret/basic.ics"_s,
       {}},
      {"https", u"https://example.org/team.ics"_s, u"https://example.org/team.ics"_s, {}},
      {"another scheme",
       u"ftp://example.org/team.ics"_s,
       {},
       u"example.org: 読み込めるのは https://、http://、webcal:// のアドレスだけです。"_s},
      {"a bare name",
       u"team.ics"_s,
       {},
       u"team.ics: 読み込めるのは https://、http://、webcal:// のアドレスだけです。"_s},
      {"nothing typed", u"  "_s, {}, {}},
      {"cancelled", std::nullopt, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = calendars.added.size();
    fakes.prompter.expectInput(kAddressPrompt, kAddressTitle, c.typed);
    if (!c.refusal.isEmpty())
      fakes.prompter.expectMessage({c.refusal, u"カレンダー"_s, Buttons::Ok, Icon::Exclamation},
                                   Answer::Ok);
    EXPECT_TRUE(dialog.run(names::kAddAddress));
    EXPECT_EQ(fakes.prompter.remaining(), 0u);
    if (c.added.isEmpty()) {
      EXPECT_EQ(calendars.added.size(), before);
    } else {
      ASSERT_EQ(calendars.added.size(), before + 1);
      EXPECT_EQ(calendars.added.last(), c.added);
    }
  }
  // The rows show an address's host alone, never its secret.
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows().at(0).source, u"cal.example.org"_s);
  EXPECT_EQ(rows().at(1).source, u"example.org"_s);
}

TEST_F(CalendarsDialog, SelectsTheCalendarAlreadyFollowedRatherThanAddingItTwice) {
  calendars.states = {read(u"/home/ann/work.ics"_s, QTime(9, 2), 3),
                      read(u"/home/ann/home.ics"_s, QTime(9, 2), 1)};
  attach();
  files.expect(Kind::Open, u"/home/ann/work.ics"_s);
  dialog.run(names::kAddFile);
  EXPECT_EQ(calendars.states.size(), 2u);
  EXPECT_EQ(dialog.list().selected(), 0);
}

TEST_F(CalendarsDialog, RemovesTheSelectedCalendarOnceConfirmed) {
  calendars.states = {read(u"/home/ann/work.ics"_s, QTime(9, 2), 3),
                      read(u"webcal://cal.example.org/private/s3cret/basic.ics"_s, QTime(9, 5), 1)};
  attach();
  EXPECT_FALSE(enabled(names::kRemove)) << "nothing selected";
  EXPECT_FALSE(dialog.run(names::kRemove));
  dialog.select(1);
  EXPECT_TRUE(enabled(names::kRemove));
  const MessageBox question{u"cal.example.org を一覧から外しますか?その予定は時計から消えます。"_s,
                            u"カレンダー"_s, Buttons::OkCancel, Icon::Information};
  fakes.prompter.expectMessage(question, Answer::Cancel);
  dialog.run(names::kRemove);
  EXPECT_TRUE(calendars.removed.empty());
  EXPECT_EQ(dialog.list().selected(), 1);

  fakes.prompter.expectMessage(question, Answer::Ok);
  dialog.run(names::kRemove);
  EXPECT_EQ(calendars.removed, std::vector<int>{1});
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows().at(0).source, u"work.ics"_s);
  EXPECT_EQ(dialog.list().selected(), -1);
  EXPECT_FALSE(enabled(names::kRemove));
}

TEST_F(CalendarsDialog, ReadsAllAgainOnlyWhenThereAreCalendars) {
  attach();
  EXPECT_FALSE(enabled(names::kReadAll));
  EXPECT_FALSE(dialog.run(names::kReadAll));
  calendars.states = {read(u"/home/ann/work.ics"_s, QTime(9, 2), 3)};
  calendars.changed();
  EXPECT_TRUE(enabled(names::kReadAll));
  EXPECT_TRUE(dialog.run(names::kReadAll));
  EXPECT_EQ(calendars.readAllCount, 1);
}

// The rows, the summary and the menu's first line follow the list as its readings end.
TEST_F(CalendarsDialog, FollowsTheStatesAsTheListChanges) {
  attach();
  ASSERT_TRUE(calendars.hasListener());
  const QString work = u"/home/ann/work.ics"_s;
  const QString team = u"https://example.org/team.ics"_s;
  struct Step {
    const char* name;
    std::vector<CalendarState> states;
    std::vector<CalendarRow> rows;
    QString glance;
  };
  CalendarState waiting;
  waiting.source = team;
  CalendarState failedAfterRead =
      failed(work, QTime(9, 20), u"work.ics: カレンダーが見つかりません。"_s);
  failedAfterRead.readAt = QDateTime(kToday, QTime(9, 2));
  const Step steps[] = {
      {"one read",
       {read(work, QTime(9, 2), 3)},
       {{u"work.ics"_s, u"9:02 に読み込み済み・今日 3 件"_s}},
       u"カレンダー: 1 件、9:02 に読み込み済み"_s},
      {"a second waiting",
       {read(work, QTime(9, 2), 3), waiting},
       {{u"work.ics"_s, u"9:02 に読み込み済み・今日 3 件"_s}, {u"example.org"_s, u"読み込み中…"_s}},
       u"カレンダー: 2 件、読み込み中…"_s},
      {"both read",
       {read(work, QTime(9, 2), 3), read(team, QTime(9, 4), 0)},
       {{u"work.ics"_s, u"9:02 に読み込み済み・今日 3 件"_s},
        {u"example.org"_s, u"9:04 に読み込み済み・今日の予定なし"_s}},
       u"カレンダー: 2 件、9:04 に読み込み済み"_s},
      {"the file gone",
       {failedAfterRead, read(team, QTime(9, 19), 0)},
       {{u"work.ics"_s,
         u"9:20 から読み込めません: カレンダーが見つかりません。(9:02 に読み込んだ予定のまま)"_s},
        {u"example.org"_s, u"9:19 に読み込み済み・今日の予定なし"_s}},
       u"カレンダー: 2 件中 1 件を読み込めません"_s},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const int drawnBefore = drawn;
    calendars.states = s.states;
    calendars.changed();
    EXPECT_EQ(rows(), s.rows);
    EXPECT_EQ(dialog.summary().caption(), s.glance);
    EXPECT_EQ(menuLine(), s.glance);
    EXPECT_EQ(drawn, drawnBefore + 1) << "a change from the event loop is drawn";
  }
}

TEST_F(CalendarsDialog, KeepsTheSelectionOnItsCalendarWhenRowsMove) {
  calendars.states = {read(u"/home/ann/a.ics"_s, QTime(9, 0), 1),
                      read(u"/home/ann/b.ics"_s, QTime(9, 0), 1)};
  attach();
  dialog.select(1);
  calendars.states.erase(calendars.states.begin());
  calendars.changed();
  EXPECT_EQ(dialog.list().selected(), 0);
  EXPECT_TRUE(enabled(names::kRemove));
  calendars.states.clear();
  calendars.changed();
  EXPECT_EQ(dialog.list().selected(), -1);
  EXPECT_FALSE(enabled(names::kRemove));
}

// What the view must draw: a change that leaves every text as it was costs nothing.
TEST_F(CalendarsDialog, HasPendingOnlyWhatReallyChanged) {
  calendars.states = {read(u"/home/ann/a.ics"_s, QTime(9, 0), 1)};
  attach();
  dialog.markPushed();
  EXPECT_FALSE(dialog.hasPending());
  calendars.changed();
  EXPECT_FALSE(dialog.hasPending());
  calendars.states.at(0).eventsToday = 2;
  calendars.changed();
  EXPECT_TRUE(dialog.hasPending());
  EXPECT_EQ(dialog.list().pending(), unsigned{kCaption});
}

// Chosen again while open (behind the main window, say), the window comes to the front.
TEST_F(CalendarsDialog, OpenedAgainAsksToComeToTheFront) {
  attach();
  EXPECT_TRUE(program.run(names::kMenuOpen));
  EXPECT_FALSE(dialog.wantsRaise());
  dialog.markPushed();
  EXPECT_TRUE(program.run(names::kMenuOpen));
  EXPECT_TRUE(dialog.wantsRaise());
  EXPECT_TRUE(dialog.hasPending());
  dialog.markPushed();
  EXPECT_FALSE(dialog.wantsRaise());
}

// The list may tell a change after the model has gone (the shell's objects end in
// either order): nothing is reached.
TEST_F(CalendarsDialog, IgnoresTheListOnceGone) {
  int seen = 0;
  {
    CalendarsDialogModel second{program};
    second.attach(calendars, files);
    second.onChanged([&seen] { ++seen; });
    calendars.changed();
    EXPECT_EQ(seen, 1);
  }
  calendars.changed();
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace vemra
