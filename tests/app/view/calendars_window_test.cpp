// The calendar menu and the calendars dialog through the real widgets (offscreen): the
// program on fakes, its calendars a fake list, its file dialogs answered by the test.
#include "app/calendar_preferences.h"
#include "app/calendars_dialog.h"
#include "app/view/application.h"
#include "tests/support/app_fixture.h"
#include "tests/support/fake_calendar_list.h"
#include "tests/support/input_method.h"
#include "tests/support/scripted_file_chooser.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace vemra {
namespace {

namespace names = calendars_dialog;
using Kind = test::ScriptedFileChooser::Kind;

class CalendarsWindow : public test::AppFixture {
 protected:
  void SetUp() override {
    fakes.clock.set(QDate(2026, 4, 5), QTime(9, 0));
    AppFixture::SetUp();
  }
  ~CalendarsWindow() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // "カレンダーの設定(&S)…", as chosen from the menu.
  void open() {
    QAction* item = app.menuAction(QString::fromUtf16(names::kMenuOpen));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(app.calendarsDialog(), nullptr);
    ASSERT_TRUE(app.calendarsDialog()->isVisible());
  }
  template <typename T = QWidget>
  T* find(const char16_t* name) {
    return test::findWidget<T>(app.calendarsDialog(), QString::fromUtf16(name));
  }
  void click(const char16_t* button) {
    QPushButton* b = find<QPushButton>(button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << QString::fromUtf16(button).toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QStringList rows() {
    QStringList texts;
    QTreeWidget* list = find<QTreeWidget>(names::kList);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts << list->topLevelItem(i)->text(0) + u" | "_s + list->topLevelItem(i)->text(1);
    return texts;
  }
  QString menuLine() { return app.menuAction(QString::fromUtf16(names::kMenuState))->text(); }

  test::FakeCalendarList calendars;
  test::ScriptedFileChooser files;
};

TEST_F(CalendarsWindow, OpensFromTheMenuWithoutCalendarsAndCloses) {
  EXPECT_EQ(menuLine(), u"カレンダーはありません"_s);
  EXPECT_FALSE(app.menuAction(QString::fromUtf16(names::kMenuState))->isEnabled());
  EXPECT_EQ(app.calendarsDialog(), nullptr) << "built when first opened";
  open();
  EXPECT_EQ(app.calendarsDialog()->windowTitle(), u"カレンダーの設定"_s);
  EXPECT_EQ(find<QLabel>(names::kSummary)->text(), u"カレンダーはありません"_s);
  // The program's own follower, with nothing followed yet: one may be added.
  for (const char16_t* b : {names::kRemove, names::kReadAll})
    EXPECT_FALSE(find<QPushButton>(b)->isEnabled()) << QString::fromUtf16(b).toStdString();
  for (const char16_t* b : {names::kAddFile, names::kAddAddress})
    EXPECT_TRUE(find<QPushButton>(b)->isEnabled()) << QString::fromUtf16(b).toStdString();
  click(names::kClose);
  EXPECT_FALSE(app.calendarsDialog()->isVisible());
  EXPECT_FALSE(app.calendars().window().isVisible());
  // Opened again, the same window comes back.
  QWidget* first = app.calendarsDialog();
  open();
  EXPECT_EQ(app.calendarsDialog(), first);
}

TEST_F(CalendarsWindow, AddsACalendarThatIsReadAndRemovesIt) {
  app.followCalendars(calendars, files);
  open();
  files.expect(Kind::Open, u"/home/ann/work.ics"_s);
  click(names::kAddFile);
  EXPECT_EQ(calendars.added, QStringList{u"/home/ann/work.ics"_s});
  EXPECT_EQ(rows(), QStringList{u"work.ics | 読み込み中…"_s});
  EXPECT_EQ(menuLine(), u"カレンダー: 1 件、読み込み中…"_s);

  // The reading ends, from the event loop: drawn with no action of the user's.
  calendars.states.at(0).kind = CalendarState::Kind::Read;
  calendars.states.at(0).readAt = QDateTime(QDate(2026, 4, 5), QTime(9, 2));
  calendars.states.at(0).eventsToday = 3;
  calendars.changed();
  EXPECT_EQ(rows(), QStringList{u"work.ics | 9:02 に読み込み済み・今日 3 件"_s});
  EXPECT_EQ(menuLine(), u"カレンダー: 1 件、9:02 に読み込み済み"_s);
  EXPECT_EQ(find<QLabel>(names::kSummary)->text(), menuLine());

  click(names::kReadAll);
  EXPECT_EQ(calendars.readAllCount, 1);

  // The added row is selected: the person removes it at once.
  QTreeWidget* list = find<QTreeWidget>(names::kList);
  ASSERT_EQ(list->selectedItems().size(), 1);
  // Selected by a click on its row.
  list->clearSelection();
  EXPECT_FALSE(find<QPushButton>(names::kRemove)->isEnabled());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->topLevelItem(0)).center());
  EXPECT_EQ(app.calendars().list().selected(), 0);
  fakes.prompter.expectMessage({u"work.ics を一覧から外しますか?その予定は時計から消えます。"_s,
                                u"カレンダー"_s, Buttons::OkCancel, Icon::Information},
                               Answer::Ok);
  click(names::kRemove);
  EXPECT_EQ(calendars.removed, std::vector<int>{0});
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_FALSE(find<QPushButton>(names::kRemove)->isEnabled());
  EXPECT_EQ(menuLine(), u"カレンダーはありません"_s);
}

TEST_F(CalendarsWindow, ClosesOnEscapeAndTheCloseBoxThroughTheModel) {
  open();
  QTest::keyClick(app.calendarsDialog(), Qt::Key_Escape);
  EXPECT_FALSE(app.calendars().window().isVisible());
  EXPECT_FALSE(app.calendarsDialog()->isVisible());
  open();
  app.calendarsDialog()->close();
  EXPECT_FALSE(app.calendars().window().isVisible());
  EXPECT_FALSE(app.calendarsDialog()->isVisible());
}

// The program's own follower behind the window: a file added there is read, its day
// fills the main window, its row and the menu say so, and removed, its day goes.
TEST_F(CalendarsWindow, AddsAndRemovesACalendarOfTheProgramsOwnFollower) {
  fakes.clock.set(QDate(2026, 4, 5), QTime(9, 0));
  open();
  fakes.fileChooser.expect(Kind::Open, u"/home/ann/work.ics"_s);
  click(names::kAddFile);
  EXPECT_EQ(rows(), QStringList{u"work.ics | 読み込み中…"_s});
  ASSERT_TRUE(
      fakes.calendars.answerBytesFor(u"/home/ann/work.ics"_s, "2026-04-05 10:00-11:00 Review\n"));
  EXPECT_EQ(rows(), QStringList{u"work.ics | 9:00 に読み込み済み・今日 1 件"_s});
  EXPECT_EQ(menuLine(), u"カレンダー: 1 件、9:00 に読み込み済み"_s);
  EXPECT_EQ(model().slot(1).frame.caption(), u"Review"_s);
  EXPECT_EQ(fakes.settings.value(u"calendar/sources"_s).toStringList(),
            QStringList{u"/home/ann/work.ics"_s});

  fakes.prompter.expectMessage({u"work.ics を一覧から外しますか?その予定は時計から消えます。"_s,
                                u"カレンダー"_s, Buttons::OkCancel, Icon::Information},
                               Answer::Ok);
  click(names::kRemove);
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(model().slotCountSelection().selected(), -1) << "the clock alone";
  EXPECT_FALSE(fakes.settings.value(u"calendar/sources"_s).isValid());
}

// A screen reader hears every control by a name and learns what it does.
TEST_F(CalendarsWindow, NamesEveryControlForAssistiveSoftware) {
  app.followCalendars(calendars, files);
  open();
  struct Case {
    const char16_t* control;
    QString name;  // empty: whatever it says, but something
  };
  const Case cases[] = {
      {names::kWindow, u"カレンダーの設定"_s},
      {names::kSummary, u"カレンダーはありません"_s},
      {names::kList, u"カレンダーの一覧"_s},
      {names::kAddFile, u"ファイルを追加"_s},
      {names::kAddAddress, u"アドレスを追加"_s},
      {names::kRemove, u"削除"_s},
      {names::kReadAll, u"すべて読み込む"_s},
      {names::kClose, u"閉じる"_s},
      {names::kAddresses, u"自分のアドレス"_s},
      {names::kShowFree, u"空き時間の予定も表示"_s},
      {names::kShowDeclined, u"辞退した予定も表示"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.control).toStdString());
    QWidget* w = c.control == names::kWindow ? app.calendarsDialog() : find(c.control);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QString::fromUtf16(c.control));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
  }
  // The summary's name follows its text.
  calendars.states.push_back({});
  calendars.states.back().source = u"/home/ann/work.ics"_s;
  calendars.changed();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(find(names::kSummary))->text(QAccessible::Name),
            u"カレンダー: 1 件、読み込み中…"_s);
}

// The user's addresses and the two check boxes, set in the real dialog, land in the
// settings; without preferences they are greyed.
TEST_F(CalendarsWindow, ABoxCheckedAndAddressesTypedAreWrittenToTheSettings) {
  CalendarPreferences preferences(fakes.settings);
  app.followCalendars(calendars, files);
  // The application's own preferences taken away: the controls are greyed.
  app.followPreferences(nullptr);
  open();
  auto* showFree = find<QCheckBox>(names::kShowFree);
  auto* showDeclined = find<QCheckBox>(names::kShowDeclined);
  auto* field = find<QLineEdit>(names::kAddresses);
  ASSERT_TRUE(showFree && showDeclined && field);
  for (QWidget* w : {static_cast<QWidget*>(showFree), static_cast<QWidget*>(showDeclined),
                     static_cast<QWidget*>(field)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

  app.followPreferences(&preferences);
  EXPECT_TRUE(showFree->isEnabled());
  EXPECT_FALSE(showFree->isChecked());
  QTest::mouseClick(showFree, Qt::LeftButton);
  EXPECT_TRUE(showFree->isChecked());
  EXPECT_EQ(fakes.settings.value(u"calendar/showFree"_s).toString(), u"true"_s);
  // As assistive software sets it.
  showDeclined->setChecked(true);
  EXPECT_EQ(fakes.settings.value(u"calendar/showDeclined"_s).toString(), u"true"_s);
  EXPECT_EQ(preferences.options(), (ConcernOptions{true, true}));
  QTest::mouseClick(showFree, Qt::LeftButton);
  EXPECT_EQ(fakes.settings.value(u"calendar/showFree"_s).toString(), u"false"_s);

  field->setFocus();
  test::commitText(field, u"Ann@Example.com; 自分"_s);
  EXPECT_TRUE(fakes.settings.value(u"calendar/userAddresses"_s).isNull()) << "still typing";
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->text(), u"ann@example.com, 自分"_s);
  EXPECT_EQ(fakes.settings.value(u"calendar/userAddresses"_s).toString(), u"ann@example.com"_s);
  auto* refused = find<QLabel>(names::kAddressesRefused);
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->isVisibleTo(app.calendarsDialog()));
  EXPECT_TRUE(refused->text().endsWith(u": 自分"_s)) << refused->text().toStdString();

  // Typed and closed at once: what was typed is kept.
  test::commitText(field, u", bob@example.org"_s);
  click(names::kClose);
  EXPECT_EQ(preferences.addresses(), (QStringList{u"ann@example.com"_s, u"bob@example.org"_s}));
}

}  // namespace
}  // namespace vemra
