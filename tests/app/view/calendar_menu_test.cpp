// The entry dialog's "カレンダー(&K)" menu through the real widgets (offscreen): the
// program on fakes, with the calendar source, the file dialogs and the day's reader
// answered by the test.
#include "app/view/application.h"
#include "entry/entry_dialog.h"
#include "main_window/main_window.h"
#include "platform/prompter.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_calendar_source.h"
#include "tests/support/fake_day_parser.h"
#include "tests/support/fake_timer.h"
#include "tests/support/line_calendar.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/test_services.h"
#include "tests/support/widget_lookup.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vemra::test {
namespace {

using Kind = ScriptedFileChooser::Kind;

// One event per line: date, start-end, title. Two fall on 5 April and one on the 6th, so a reading
// that ignored the day would show up as a third slot. The end at 15:05 gives a minute below ten,
// which tells the typed "5" from the committed "05".
const QByteArray kDay =
    "2026-04-05 9:00-10:00 Standup\n2026-04-05 13:30-15:05 Review\n2026-04-06 9:00-9:30 Next\n";

class CalendarMenu : public ::testing::Test {
 protected:
  CalendarMenu() {
    // Set before the start, so that the program opens on the day that kDay and the expected
    // messages speak of.
    fakes.clock.set(QDate(2026, 4, 5), QTime(8, 0));
    app.start();
  }
  // This body runs before any member is destroyed, so widgets waiting on deleteLater() go while
  // the application and the fakes still exist.
  ~CalendarMenu() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Asked for afresh each time, because a test may close the dialog and open another; null while
  // none is open.
  QWidget* dialog() { return app.entryDialog(); }
  template <typename T = QWidget>
  T* find(const QString& name) {
    // ADD_FAILURE and a null result, since gtest's fatal assertions can't be used in a function
    // that returns a value.
    if (!dialog()) {
      ADD_FAILURE() << "no entry dialog";
      return nullptr;
    }
    return findWidget<T>(dialog(), name);
  }
  // "項目入力(&C)", then a slot count, as a person starts.
  void openWithOneSlot() {
    app.run(u"MNUI(1)");
    ASSERT_NE(dialog(), nullptr);
    // The index is the slot count less one: Op1(0) is one slot, Op1(4) is five.
    find<QRadioButton>(u"Op1(0)"_s)->click();
  }
  // Triggers the action directly, without opening the menu, so visibility has to be checked here.
  // A failed assertion ends only this helper; the test goes on with its next line. Whatever file
  // dialog or input box the item brings up must be scripted beforehand.
  void choose(const QString& item) {
    QAction* action = find<QAction>(item);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isVisible()) << item.toStdString();
    action->trigger();
  }
  QString text(const QString& box) { return find<QLineEdit>(box)->text(); }
  bool checked(int index) { return find<QCheckBox>(u"CH1(%1)"_s.arg(index))->isChecked(); }
  // The title and the OK button are the same for every box of this menu; failures pass
  // Icon::Exclamation in place of the default.
  MessageBox box(const QString& text, Icon icon = Icon::Information) {
    return {text, u"カレンダー"_s, Buttons::Ok, icon};
  }
  // Reads the main window's model, which shows what was committed, whereas text() and checked()
  // read the dialog's widgets.
  QString cell(QStringView name) { return app.program().main().label(name).caption(); }

  TestServices fakes;
  FakeTimer timer;
  Application app{fakes.services(), timer};
  // The program's own, built by the application from the services.
  FakeCalendarSource& source = fakes.calendars;
  ScriptedFileChooser& files = fakes.fileChooser;
  FakeDayParser& parser = fakes.dayParser;
};

TEST_F(CalendarMenu, RidesOnTheMenuBarWithoutChangingTheDialogsSize) {
  // The same program without the calendar menu: the dialog has the same size in
  // every state.
  TestServices plainFakes;
  plainFakes.clock.set(QDate(2026, 4, 5), QTime(8, 0));
  FakeTimer plainTimer;
  Services plainServices = plainFakes.services();
  plainServices.calendars = nullptr;
  Application plain{plainServices, plainTimer};
  plain.start();

  app.run(u"MNUI(1)");
  plain.run(u"MNUI(1)");
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->size(), plain.entryDialog()->size()) << "creation state";
  EXPECT_FALSE(find<QAction>(u"mnuk"_s)->isVisible()) << "no menu bar yet";

  for (int i = 0; i < 5; ++i) {
    find<QRadioButton>(u"Op1(%1)"_s.arg(i))->click();
    findWidget<QRadioButton>(plain.entryDialog(), u"Op1(%1)"_s.arg(i))->click();
    EXPECT_EQ(dialog()->size(), plain.entryDialog()->size()) << i + 1 << " slots";
    EXPECT_EQ(
        find<QWidget>(u"Fr1"_s)->mapTo(dialog(), QPoint()),
        findWidget<QWidget>(plain.entryDialog(), u"Fr1"_s)->mapTo(plain.entryDialog(), QPoint()));
  }
  QAction* menu = find<QAction>(u"mnuk"_s);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->text(), u"カレンダー(&K)"_s);
  ASSERT_NE(menu->menu(), nullptr);
  QStringList items;
  for (QAction* a : menu->menu()->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{u"カレンダーから読み込む(&I)…"_s, u"アドレスから読み込む(&U)…"_s,
                                u"カレンダーに書き出す(&E)…"_s}));
  // After "日付設定" in the bar.
  const QList<QAction*> bar = dialog()->findChild<QMenuBar*>()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar.at(0)->objectName(), u"mnua(1)"_s);
  EXPECT_EQ(bar.at(1), menu);
}

TEST_F(CalendarMenu, ImportFillsTheDialogAsTypedAndOkCommitsIt) {
  openWithOneSlot();
  files.expect(Kind::Open, u"/home/ann/work.ics"_s);
  choose(u"mnuk(0)"_s);
  // Choosing the item only leaves a request with the source; the dialog is filled when the test
  // answers it. That gap lets a test change things in between.
  ASSERT_EQ(files.shown.size(), 1u);
  EXPECT_TRUE(files.shown.front().filter.contains(u"*.ics"));
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_EQ(source.requests.front().source, u"/home/ann/work.ics"_s);

  ASSERT_TRUE(source.answerBytes(kDay));
  // Two of kDay's three events are on 5 April, so the choice moves from one slot to two, index 1.
  EXPECT_TRUE(find<QRadioButton>(u"Op1(1)"_s)->isChecked());
  EXPECT_TRUE(find<QWidget>(u"Fr2"_s)->isVisible());
  EXPECT_EQ(text(u"Te1"_s), u"Standup"_s);
  EXPECT_EQ(text(u"T2"_s), u"9"_s);
  // Filled as a person types it, without padding: 9:00 gives "9" and "0", and 15:05 ends in "5".
  // OK turns these into "00" and "05" in the main window.
  EXPECT_EQ(text(u"T3"_s), u"0"_s);
  EXPECT_EQ(text(u"T5"_s), u"10"_s);
  EXPECT_EQ(text(u"Te11"_s), u"Review"_s);
  EXPECT_EQ(text(u"T13"_s), u"30"_s);
  EXPECT_EQ(text(u"T16"_s), u"5"_s);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(checked(i)) << i;
  EXPECT_EQ(cell(u"Fr1"), QString()) << "nothing committed yet";

  QTest::mouseClick(find<QPushButton>(u"C1"_s), Qt::LeftButton);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(cell(u"Fr1"), u"Standup"_s);
  EXPECT_EQ(cell(u"L2"), u"9"_s);
  EXPECT_EQ(cell(u"L3"), u"00"_s);
  EXPECT_EQ(cell(u"L16"), u"05"_s);
  EXPECT_TRUE(app.program().main().slotCountSelection().isSelected(1));
}

TEST_F(CalendarMenu, TheDayIsTheOneInTheDateBoxes) {
  openWithOneSlot();
  // Only the dialog's date moves to the 6th while the clock stays on the 5th, so "Next" can come
  // only from the date box. The tick follows because the text was set in the model, not typed into
  // the widget.
  app.program().dialog()->textBox(u"DD").setText(u"06"_s);
  app.tick();
  files.expect(Kind::Open, u"work.ics"_s);
  choose(u"mnuk(0)"_s);
  ASSERT_TRUE(source.answerBytes(kDay));
  EXPECT_EQ(text(u"Te1"_s), u"Next"_s);
  EXPECT_TRUE(find<QRadioButton>(u"Op1(0)"_s)->isChecked());
}

// The day comes whole; the dialog takes its first five and tells the rest, those
// beyond the reader's own bound too.
struct FirstFiveCase {
  const char* name;
  int events;            // hourly from 9:00, named "M9", "M10", ...
  int leftOut;           // beyond the reader's bound
  const char16_t* told;  // nullptr: no box
};

class FirstFive : public CalendarMenu, public ::testing::WithParamInterface<FirstFiveCase> {};

TEST_P(FirstFive, AreTakenAndTheRestTold) {
  const FirstFiveCase& c = GetParam();
  openWithOneSlot();
  DayEvents day;
  for (int h = 9; h < 9 + c.events; ++h) day.daySlots.push_back({u"M%1"_s.arg(h), h, 0, h, 30});
  day.leftOut = c.leftOut;
  parser.hold = true;
  files.expect(Kind::Open, u"busy.ics"_s);
  if (c.told) fakes.prompter.expectMessage(box(QString::fromUtf16(c.told)), Answer::Ok);
  choose(u"mnuk(0)"_s);
  ASSERT_TRUE(source.answerBytes(kDay));
  ASSERT_TRUE(parser.answer(day));
  EXPECT_TRUE(find<QRadioButton>(u"Op1(4)"_s)->isChecked());
  EXPECT_EQ(text(u"Te1"_s), u"M9"_s);
  EXPECT_EQ(text(u"Te41"_s), u"M13"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Days, FirstFive,
    ::testing::Values(
        FirstFiveCase{"Five", 5, 0, nullptr},
        FirstFiveCase{
            "Seven", 7, 0,
            u"2026年4月5日の予定のうち、最初の5件を読み込みました。残りの2件は入りません。"},
        FirstFiveCase{
            "FiveAndSomeBeyondTheBound", 5, 3,
            u"2026年4月5日の予定のうち、最初の5件を読み込みました。残りの3件は入りません。"},
        FirstFiveCase{
            "NineAndSomeBeyondTheBound", 9, 1,
            u"2026年4月5日の予定のうち、最初の5件を読み込みました。残りの5件は入りません。"}),
    CaseName());

// What leaves the dialog as it was, with the box that says why.
struct UnchangedCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  QByteArray bytes;         // answered when the reading succeeds
  // None selects the bytes above; any other value is answered as the failure and the bytes stay
  // unused.
  CalendarReadError error;  // else this failure
  const char16_t* text;
  Icon icon;
};

class LeftUnchanged : public CalendarMenu, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(LeftUnchanged, WithABoxSayingWhy) {
  const UnchangedCase& c = GetParam();
  openWithOneSlot();
  // A text of the user's own, so that a partial fill would be noticed.
  app.program().dialog()->textBox(u"Te1").setText(u"Mine"_s);
  app.tick();
  // Recorded, not assumed: the test asks only that the box stays as the dialog had it.
  const bool wasChecked = checked(0);
  // The expected messages name work.ics alone, without the directories that lead to it.
  files.expect(Kind::Open, u"/home/ann/private/work.ics"_s);
  fakes.prompter.expectMessage(box(QString::fromUtf16(c.text), c.icon), Answer::Ok);
  choose(u"mnuk(0)"_s);
  if (c.error == CalendarReadError::None)
    ASSERT_TRUE(source.answerBytes(c.bytes));
  else
    ASSERT_TRUE(source.answerError(c.error));
  EXPECT_EQ(text(u"Te1"_s), u"Mine"_s);
  EXPECT_TRUE(find<QRadioButton>(u"Op1(0)"_s)->isChecked());
  EXPECT_EQ(checked(0), wasChecked);
}

// The first two rows are read without error and fail later: an empty day is only information,
// while bytes that aren't a calendar get the exclamation icon, as the failed readings do.
INSTANTIATE_TEST_SUITE_P(
    Boxes, LeftUnchanged,
    ::testing::Values(
        UnchangedCase{"NoTimedEvents", "2026-04-06 9:00-9:30 Tomorrow\n", CalendarReadError::None,
                      u"2026年4月5日には時刻の決まった予定がありません。", Icon::Information},
        UnchangedCase{"NotACalendar", "<html></html>", CalendarReadError::None,
                      u"work.ics: カレンダー(iCalendar)ではありません。", Icon::Exclamation},
        UnchangedCase{"NotFound",
                      {},
                      CalendarReadError::NotFound,
                      u"work.ics: カレンダーが見つかりません。",
                      Icon::Exclamation},
        UnchangedCase{"TooLarge",
                      {},
                      CalendarReadError::TooLarge,
                      u"work.ics: カレンダーが大きすぎます(20 MBまで)。",
                      Icon::Exclamation}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CalendarMenu, AnAddressIsAskedForAndItsHostAloneShown) {
  openWithOneSlot();
  const QString prompt = u"カレンダーのアドレス (https://、http://、webcal://):"_s;
  const QString title = u"アドレスから読み込む"_s;
  fakes.prompter.expectInput(prompt, title, u"webcal://cal.example.org/u/SECRET/basic.ics"_s);
  fakes.prompter.expectMessage(
      box(u"cal.example.org: 時間内に応答がありませんでした。"_s, Icon::Exclamation), Answer::Ok);
  choose(u"mnuk(1)"_s);
  ASSERT_EQ(source.requests.size(), 1u);
  // The source gets the address whole, path and webcal scheme included; only the message is cut
  // down to the host.
  EXPECT_EQ(source.requests.front().source, u"webcal://cal.example.org/u/SECRET/basic.ics"_s);
  ASSERT_TRUE(source.answerError(CalendarReadError::TimedOut));

  // Another scheme is refused before anything is read; a cancelled box reads nothing.
  fakes.prompter.expectInput(prompt, title, u"ftp://files.example.org/SECRET.ics"_s);
  fakes.prompter.expectMessage(
      box(u"files.example.org: 読み込めるのは https://、http://、webcal:// のアドレスだけです。"_s,
          Icon::Exclamation),
      Answer::Ok);
  choose(u"mnuk(1)"_s);
  fakes.prompter.expectInput(prompt, title, std::nullopt);
  choose(u"mnuk(1)"_s);
  // Answering the first request took it off the list, so an entry here would come from the refused
  // address or the cancelled box.
  EXPECT_TRUE(source.requests.empty());
}

TEST_F(CalendarMenu, AnAnswerAfterTheDialogHasGoneFillsNothing) {
  openWithOneSlot();
  files.expect(Kind::Open, u"work.ics"_s);
  choose(u"mnuk(0)"_s);
  QTest::mouseClick(find<QPushButton>(u"Command1"_s), Qt::LeftButton);  // "キャンセル"
  ASSERT_EQ(dialog(), nullptr);
  // With a second dialog open, an import that filled whichever dialog it found would be caught.
  // The request outlives the first dialog, so it can still be answered.
  app.run(u"MNUI(1)");  // a new dialog
  ASSERT_TRUE(source.answerBytes(kDay));
  EXPECT_NE(text(u"Te1"_s), u"Standup"_s);
}

// The day's events come later than the bytes, as the program's child answers them.
TEST_F(CalendarMenu, ADayTooComplexLeavesTheDialogWithABox) {
  parser.hold = true;
  openWithOneSlot();
  app.program().dialog()->textBox(u"Te1").setText(u"Mine"_s);
  app.tick();
  files.expect(Kind::Open, u"/home/ann/private/work.ics"_s);
  choose(u"mnuk(0)"_s);
  ASSERT_TRUE(source.answerBytes(kDay));
  ASSERT_EQ(parser.requests.size(), 1u);
  EXPECT_EQ(parser.requests.front().day, QDate(2026, 4, 5));
  fakes.prompter.expectMessage(
      box(u"work.ics: 予定が複雑すぎて、時間内に読み込めませんでした。"_s, Icon::Exclamation),
      Answer::Ok);
  ASSERT_TRUE(parser.answer(failedDay(CalendarReadError::TooComplex)));
  EXPECT_EQ(text(u"Te1"_s), u"Mine"_s);
}

TEST_F(CalendarMenu, AParseAnsweringAfterTheDialogHasGoneFillsNothing) {
  parser.hold = true;
  openWithOneSlot();
  files.expect(Kind::Open, u"work.ics"_s);
  choose(u"mnuk(0)"_s);
  ASSERT_TRUE(source.answerBytes(kDay));
  QTest::mouseClick(find<QPushButton>(u"Command1"_s), Qt::LeftButton);  // "キャンセル"
  ASSERT_EQ(dialog(), nullptr);
  app.run(u"MNUI(1)");  // a new dialog
  ASSERT_TRUE(parser.answer());
  EXPECT_NE(text(u"Te1"_s), u"Standup"_s);
}

TEST_F(CalendarMenu, ExportAsksForAFileOnlyWhenThereIsADay) {
  openWithOneSlot();
  // A click toggles, so it is made only when the box starts out checked.
  if (checked(0)) find<QCheckBox>(u"CH1(0)"_s)->click();
  fakes.prompter.expectMessage(box(u"2026年4月5日に書き出す予定がありません。"_s), Answer::Ok);
  choose(u"mnuk(2)"_s);  // no start box checked
  EXPECT_TRUE(files.shown.empty());

  find<QCheckBox>(u"CH1(0)"_s)->click();
  files.expect(Kind::Save, std::nullopt);  // cancelled: nothing written
  choose(u"mnuk(2)"_s);
  ASSERT_EQ(files.shown.size(), 1u);
  // The suggested name carries the dialog's day.
  EXPECT_EQ(files.shown.back().suggested, u"vemra-2026-04-05.ics"_s);
}

// The program's own reader, the iCalendar core, behind the menu: a calendar as a
// calendar program exports it, with floating times (local wherever the test runs).
TEST(CalendarMenuWithTheCore, ImportsARealCalendarAndCommitsIt) {
  TestServices fakes;
  fakes.clock.set(QDate(2026, 4, 5), QTime(8, 0));
  FakeTimer timer;
  fakes.dayParser.readWith(readInSystemZone);
  Application app{fakes.services(), timer};
  app.start();
  FakeCalendarSource& source = fakes.calendars;
  ScriptedFileChooser& files = fakes.fileChooser;

  app.run(u"MNUI(1)");
  ASSERT_NE(app.entryDialog(), nullptr);
  findWidget<QRadioButton>(app.entryDialog(), u"Op1(0)"_s)->click();
  files.expect(Kind::Open, u"/home/ann/予定.ics"_s);
  findWidget<QAction>(app.entryDialog(), u"mnuk(0)"_s)->trigger();
  ASSERT_TRUE(source.answerBytes(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Calendar//JA\r\n"
      "BEGIN:VEVENT\r\nUID:a@example\r\nDTSTAMP:20260401T000000Z\r\n"
      "DTSTART:20260405T133000\r\nDTEND:20260405T150000\r\n"
      "SUMMARY:\xe5\xae\x9a\xe4\xbe\x8b\xe4\xbc\x9a\xe8\xad\xb0\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b@example\r\nDTSTAMP:20260401T000000Z\r\n"
      "DTSTART:20260405T090000\r\nDURATION:PT30M\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:c@example\r\nDTSTAMP:20260401T000000Z\r\n"
      "DTSTART;VALUE=DATE:20260405\r\nSUMMARY:Holiday\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n"));
  QWidget* dialog = app.entryDialog();
  EXPECT_TRUE(findWidget<QRadioButton>(dialog, u"Op1(1)"_s)->isChecked());
  EXPECT_EQ(findWidget<QLineEdit>(dialog, u"Te1"_s)->text(), u"Standup"_s);
  EXPECT_EQ(findWidget<QLineEdit>(dialog, u"T6"_s)->text(), u"30"_s);
  EXPECT_EQ(findWidget<QLineEdit>(dialog, u"Te11"_s)->text(), u"定例会議"_s);
  QTest::mouseClick(findWidget<QPushButton>(dialog, u"C1"_s), Qt::LeftButton);
  MainWindowModel& main = app.program().main();
  EXPECT_EQ(main.label(u"Fr2").caption(), u"定例会議"_s);
  EXPECT_EQ(main.label(u"L12").caption(), u"13"_s);
  EXPECT_EQ(main.label(u"L13").caption(), u"30"_s);
  EXPECT_EQ(main.label(u"L16").caption(), u"00"_s);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CalendarMenu, ExportedDayReadsBackAsTheSameSlots) {
  openWithOneSlot();
  files.expect(Kind::Open, u"work.ics"_s);
  choose(u"mnuk(0)"_s);
  ASSERT_TRUE(source.answerBytes(kDay));

  const QString path = fakes.path(u"day.ics"_s);
  files.expect(Kind::Save, path);
  choose(u"mnuk(2)"_s);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "nothing written";
  const QByteArray bytes = file.readAll();
  const DayEvents back = eventsOfDay(bytes, QDate(2026, 4, 5), QTimeZone::systemTimeZone());
  EXPECT_EQ(back.error, CalendarReadError::None);
  const std::vector<CalendarSlot> expected = readLineCalendar(kDay, QDate(2026, 4, 5)).daySlots;
  EXPECT_EQ(back.daySlots, expected);
}

// The export goes through the program's file layer and prompter: a full disk while
// replacing a file the person agreed to replace leaves that file as it was.
TEST_F(CalendarMenu, AFullDiskKeepsTheFileTheExportWouldReplace) {
  openWithOneSlot();
  files.expect(Kind::Open, u"work.ics"_s);
  choose(u"mnuk(0)"_s);
  ASSERT_TRUE(source.answerBytes(kDay));

  const QString path = fakes.path(u"day.ics"_s);
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.write("old"), 3);
  }
  files.expect(Kind::Save, path);
  fakes.prompter.expectMessage({u"%1 はすでにあります。置き換えますか?"_s.arg(path),
                                u"カレンダー"_s, Buttons::YesNo, Icon::Exclamation},
                               Answer::Yes);
  fakes.files.failAt(FaultyFileLayer::Step::Write, 1, FileError::DiskFull);
  fakes.prompter.expectMessage(
      box(u"%1 に書き出せません。ディスクがいっぱいです。\n元のファイルはそのままです。"_s.arg(
              path),
          Icon::Exclamation),
      Answer::Ok);
  choose(u"mnuk(2)"_s);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "old");
}

}  // namespace
}  // namespace vemra::test
