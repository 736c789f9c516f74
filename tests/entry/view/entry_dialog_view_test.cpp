#include "core/view/caption_label.h"
#include "entry/entry_dialog.h"
#include "tests/support/app_fixture.h"
#include "tests/support/input_method.h"
#include "tests/support/widget_lookup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vemra::test {
namespace {

// The whole program on fakes, started, its entry dialog driven through the real widgets.
class EntryDialogWidgets : public AppFixture {
 protected:
  EntryDialogWidgets() { fakes.clock.set(QDate(2026, 4, 5), QTime(9, 0)); }
  ~EntryDialogWidgets() override {
    // Dropped views delete their widgets from the event loop; let it run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget* open() {
    app.run(u"MNUI(1)");
    QWidget* dialog = app.entryDialog();
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  template <typename T = QWidget>
  T* find(const QString& name) {
    QWidget* dialog = app.entryDialog();
    if (!dialog) {
      ADD_FAILURE() << "no entry dialog";
      return nullptr;
    }
    return findWidget<T>(dialog, name);
  }
  QLineEdit* edit(const QString& name) { return find<QLineEdit>(name); }
  // Types into a box as an input method commits text, at the cursor.
  void type(const QString& name, const QString& text) {
    QLineEdit* box = edit(name);
    ASSERT_NE(box, nullptr);
    commitText(box, text);
  }
  void click(const QString& name) {
    QWidget* w = find(name);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
  }
  EntryDialogModel& model() { return *app.program().dialog(); }
  QString cell(QStringView name) { return app.program().main().label(name).caption(); }
};

TEST_F(EntryDialogWidgets, OpensAsAFixedToolWindowBuiltFromTheLayout) {
  QWidget* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "Form2");
  EXPECT_EQ(dialog->windowTitle(), "項目設定");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  // 6240 twips wide; 624 high leaves the top strip alone (612 twips), no menu bar.
  EXPECT_EQ(dialog->width(), 416);
  EXPECT_EQ(dialog->height(), 41);
  EXPECT_EQ(dialog->parentWidget(), app.mainWindow());

  // The irregular geometry, kept.
  EXPECT_EQ(find(u"Te1"_s)->geometry(), QRect(80, 16, 113, 18));
  EXPECT_EQ(find(u"Te11"_s)->geometry(), QRect(80, 16, 113, 20));
  EXPECT_EQ(find(u"Label19"_s)->geometry(), QRect(0, 40, 425, 97));
  EXPECT_EQ(find(u"Fr1"_s)->geometry(), QRect(8, 43, 401, 89));
  EXPECT_EQ(find(u"Label1(0)"_s)->size(), QSize(14, 12));
  EXPECT_EQ(find(u"Label1(4)"_s)->size(), QSize(17, 17));
  EXPECT_EQ(find(u"Label1(4)"_s)->parentWidget()->objectName(), "Fr3");
  EXPECT_EQ(find<QGroupBox>(u"Fr4"_s)->title(), "日程１");
  EXPECT_EQ(find<QRadioButton>(u"Op1(0)"_s)->text(), " 1");
  EXPECT_EQ(find<QPushButton>(u"C1"_s)->text(), " OK");
  EXPECT_EQ(find<QCheckBox>(u"CH1(9)"_s)->parentWidget()->objectName(), "Fr5");
  EXPECT_TRUE(find<QCheckBox>(u"CH1(9)"_s)->isChecked());
  EXPECT_EQ(find<CaptionLabel>(u"Label16"_s)->text(), "時刻設定１");
  // Slot frames, date frame and hidden copies are not shown.
  for (const char16_t* name : {u"Fr1", u"Fr5", u"Fra1", u"YY1", u"MM1", u"DD1"})
    EXPECT_FALSE(find(QString::fromUtf16(name))->isVisibleTo(dialog))
        << QString::fromUtf16(name).toStdString();
  EXPECT_EQ(edit(u"YY"_s)->text(), "2026");
  EXPECT_EQ(edit(u"YY1"_s)->text(), "2026");
}

TEST_F(EntryDialogWidgets, TypedTextGoesThroughTheRulesAndTheirRewritesComeBack) {
  open();
  type(u"T2"_s, u"2"_s);
  type(u"T2"_s, u"5"_s);
  EXPECT_EQ(model().textBox(u"T2").text(), " ");
  EXPECT_EQ(edit(u"T2"_s)->text(), " ");
  EXPECT_EQ(edit(u"T2"_s)->cursorPosition(), 1);  // after the rewrite, at its end
  type(u"T2"_s, u"9"_s);
  EXPECT_EQ(edit(u"T2"_s)->text(), " 9");

  type(u"T15"_s, u"２５"_s);  // full-width digits count
  EXPECT_EQ(edit(u"T15"_s)->text(), " ");
  type(u"T16"_s, u"６０"_s);
  EXPECT_EQ(edit(u"T16"_s)->text(), " ");
  type(u"T3"_s, u"59"_s);
  EXPECT_EQ(edit(u"T3"_s)->text(), "59");

  // A kept text stays as the user has it, cursor and all.
  type(u"Te1"_s, u"会議室"_s);
  edit(u"Te1"_s)->setCursorPosition(1);
  type(u"Te1"_s, u"大"_s);
  EXPECT_EQ(edit(u"Te1"_s)->text(), "会大議室");
  EXPECT_EQ(edit(u"Te1"_s)->cursorPosition(), 2);
  EXPECT_EQ(model().slot(1).name.text(), "会大議室");
  // Everything is drawn, and a later event that changes nothing in the dialog
  // leaves its boxes as the user has them.
  EXPECT_FALSE(model().hasPending());
  app.tick();
  EXPECT_EQ(edit(u"Te1"_s)->cursorPosition(), 2);

  // The month rule empties its box and fills the hidden copy.
  edit(u"MM"_s)->clear();
  type(u"MM"_s, u"１３"_s);
  EXPECT_EQ(edit(u"MM"_s)->text(), "");
  EXPECT_EQ(edit(u"MM1"_s)->text(), "04");
  type(u"MM"_s, u"7"_s);
  EXPECT_EQ(edit(u"MM1"_s)->text(), "07");
}

TEST_F(EntryDialogWidgets, SlotCountOptionsShowFramesAndTheMenuItem) {
  QWidget* dialog = open();
  find<QRadioButton>(u"Op1(2)"_s)->click();
  EXPECT_EQ(model().slotCount().selected(), 2);
  EXPECT_TRUE(find<QRadioButton>(u"Op1(2)"_s)->isChecked());
  EXPECT_TRUE(find(u"Fr3"_s)->isVisibleTo(dialog));
  EXPECT_FALSE(find(u"Fr4"_s)->isVisibleTo(dialog));
  QAction* dateMenu = find<QAction>(u"mnua(1)"_s);
  ASSERT_NE(dateMenu, nullptr);
  EXPECT_TRUE(dateMenu->isVisible());
  // 5324 twips less 524 is 320 pixels of client, below the menu bar.
  const int menuHeight = dialog->height() - 320;
  EXPECT_GT(menuHeight, 0);

  // A second click on the option that is on leaves it on.
  find<QRadioButton>(u"Op1(2)"_s)->click();
  EXPECT_TRUE(find<QRadioButton>(u"Op1(2)"_s)->isChecked());
  find<QRadioButton>(u"Op1(4)"_s)->click();
  EXPECT_FALSE(find<QRadioButton>(u"Op1(2)"_s)->isChecked());
  EXPECT_EQ(dialog->height(), menuHeight + 505);  // 8100 - 524 = 7576 twips

  // Unchecking a "記載" box reaches the model.
  find<QCheckBox>(u"CH1(3)"_s)->click();
  EXPECT_EQ(model().check(3).value(), 0);
}

// What a screen reader and the keyboard find: the options one radio group whose Tab
// stop is the option that is on, and every box its own name.
TEST_F(EntryDialogWidgets, OptionsAreOneRadioGroupAndEachBoxHasItsOwnName) {
  open();
  auto* three = find<QRadioButton>(u"Op1(2)"_s);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(three)->role(), QAccessible::RadioButton);
  three->click();
  for (int i = 0; i < kEntrySlotCount; ++i) {
    auto* option = find<QRadioButton>(u"Op1(%1)"_s.arg(i));
    EXPECT_EQ(option->focusPolicy() == Qt::StrongFocus, i == 2) << i;
  }
  // Opened again, over the main window's five slots: the stop moves to " 5".
  app.program().main().slotCountSelection().select(4);
  open();
  EXPECT_EQ(find<QRadioButton>(u"Op1(4)"_s)->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(find<QRadioButton>(u"Op1(2)"_s)->focusPolicy(), Qt::ClickFocus);

  QSet<QString> names;
  for (QLineEdit* box : app.entryDialog()->findChildren<QLineEdit*>()) {
    const QString control = box->objectName();
    if (control == "YY1" || control == "MM1" || control == "DD1") continue;  // never shown
    const QString name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << control.toStdString();
    EXPECT_FALSE(names.contains(name)) << name.toStdString();
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 5 * 7 + 4);
  EXPECT_TRUE(names.contains(u"日程３ 終了時刻 分"_s));
  EXPECT_TRUE(names.contains(u"使用日付 年"_s));
  EXPECT_EQ(find(u"CH1(5)"_s)->accessibleDescription(), u"日程３ 終了時刻"_s);
}

TEST_F(EntryDialogWidgets, ClearAndTodayLabelsAnswerClicks) {
  open();
  type(u"T2"_s, u"9"_s);
  type(u"T3"_s, u"30"_s);
  click(u"Label3"_s);
  EXPECT_EQ(edit(u"T1"_s)->text(), " ");
  EXPECT_EQ(edit(u"T2"_s)->text(), " ");
  EXPECT_EQ(edit(u"T3"_s)->text(), "");
  type(u"Te41"_s, u"残業"_s);
  click(u"Label17"_s);
  EXPECT_EQ(edit(u"Te41"_s)->text(), " ");

  edit(u"DD"_s)->clear();
  type(u"DD"_s, u"18"_s);
  click(u"DDA"_s);
  EXPECT_EQ(edit(u"DD"_s)->text(), "05");
}

TEST_F(EntryDialogWidgets, DateFrameOkWritesTheDateAndCancelDropsTheDialog) {
  QWidget* dialog = open();
  find<QRadioButton>(u"Op1(0)"_s)->click();
  find<QAction>(u"mnua(1)"_s)->trigger();
  EXPECT_TRUE(find(u"Fra1"_s)->isVisibleTo(dialog));
  edit(u"YY"_s)->clear();
  type(u"YY"_s, u"1998"_s);
  edit(u"MM"_s)->clear();
  type(u"MM"_s, u"4"_s);
  type(u"Mem"_s, u"出張"_s);
  click(u"OK"_s);
  EXPECT_FALSE(find(u"Fra1"_s)->isVisibleTo(dialog));
  EXPECT_EQ(cell(u"FYY"), "1998");
  EXPECT_EQ(cell(u"FMM"), "04");
  EXPECT_EQ(cell(u"FDD"), "05");

  QPointer<QWidget> gone = dialog;
  click(u"Command1"_s);
  EXPECT_EQ(app.program().dialog(), nullptr);
  EXPECT_EQ(app.entryDialog(), nullptr);
  EXPECT_FALSE(dialog->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(cell(u"FYY"), "1998");
  EXPECT_EQ(cell(u"Fra1"), "現在日時");
}

TEST_F(EntryDialogWidgets, CommitTypedWithAnInputMethod) {
  open();
  find<QRadioButton>(u"Op1(1)"_s)->click();
  type(u"Te1"_s, u"朝の打ち合わせ"_s);
  type(u"T2"_s, u"９"_s);
  type(u"T3"_s, u"５"_s);
  type(u"T5"_s, u"10"_s);
  type(u"Te11"_s, u"昼食"_s);
  type(u"T12"_s, u"12"_s);
  find<QCheckBox>(u"CH1(3)"_s)->click();
  click(u"C1"_s);

  EXPECT_EQ(app.entryDialog(), nullptr);
  EXPECT_EQ(cell(u"Fr1"), "朝の打ち合わせ");
  EXPECT_EQ(cell(u"L2"), "9");
  EXPECT_EQ(cell(u"L3"), "05");
  EXPECT_EQ(cell(u"L5"), "10");
  EXPECT_EQ(cell(u"L6"), "00");
  EXPECT_EQ(cell(u"Fr2"), "昼食");
  EXPECT_EQ(cell(u"L19"), "0");
  EXPECT_EQ(cell(u"P2"), "True");
  EXPECT_EQ(cell(u"DD2"), "20260405");
  EXPECT_EQ(app.program().main().window().outerHeight(), 4350);
  EXPECT_TRUE(app.program().main().menuItem(u"MNUB(2)").isVisible());
}

// What assistive software sets through a box's accessible interface goes through the
// rules as typing does, and a rule's rewrite comes back into the box.
TEST_F(EntryDialogWidgets, TextSetThroughTheAccessibleInterfaceGoesThroughTheRules) {
  open();
  enum How { kSet, kInsert, kTyped };
  struct Step {
    const char* what;
    How how;
    const char16_t* box;
    int offset;
    const char16_t* text;
    const char16_t* shown;  // in the box and the model
    int cursor;
  };
  const Step steps[] = {
      {"a name kept as set", kSet, u"Te1", 0, u"ABC", u"ABC", 3},
      {"inserted inside a name", kInsert, u"Te1", 1, u"x", u"AxBC", 4},
      {"an hour kept", kSet, u"T2", 0, u"9", u"9", 1},
      {"an hour grown by an insert", kInsert, u"T2", 0, u"1", u"19", 2},
      {"an hour above 24 blanked", kInsert, u"T2", 0, u"3", u" ", 1},
      {"a minute of 60 blanked", kSet, u"T3", 0, u"６０", u" ", 1},
      {"a month emptied", kSet, u"MM", 0, u"", u"", 0},
      {"a month above 12 emptied again", kSet, u"MM", 0, u"13", u"", 0},
      {"typed: a month above 12 emptied again", kTyped, u"MM", 0, u"１３", u"", 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const QString name = QString::fromUtf16(step.box);
    QLineEdit* box = edit(name);
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    const QString text = QString::fromUtf16(step.text);
    if (step.how == kSet)
      accessible->editableTextInterface()->replaceText(0, static_cast<int>(box->text().size()),
                                                       text);
    else if (step.how == kInsert)
      accessible->editableTextInterface()->insertText(step.offset, text);
    else
      type(name, text);
    EXPECT_EQ(box->text(), QString::fromUtf16(step.shown));
    EXPECT_EQ(model().textBox(name).text(), QString::fromUtf16(step.shown));
    EXPECT_EQ(box->cursorPosition(), step.cursor);
    EXPECT_FALSE(model().hasPending());
  }
  // The month's copy holds today's month for the emptied box.
  EXPECT_EQ(edit(u"MM1"_s)->text(), "04");
}

// An option's or a check box's Toggle action, as assistive software runs it, does what
// a click does; the commit then takes what was set.
TEST_F(EntryDialogWidgets, ToggleActionsRunTheResponsesAndTheCommitTakesTheText) {
  QWidget* dialog = open();
  const auto toggle = [this](const QString& name) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(find(name));
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  toggle(u"Op1(0)"_s);
  EXPECT_EQ(model().slotCount().selected(), 0);
  EXPECT_EQ(model().window().outerHeight(), 2576);
  EXPECT_TRUE(find(u"Fr1"_s)->isVisibleTo(dialog));
  EXPECT_GT(dialog->height(), 41);
  // The option that is on stays on.
  toggle(u"Op1(0)"_s);
  EXPECT_TRUE(find<QRadioButton>(u"Op1(0)"_s)->isChecked());
  EXPECT_EQ(model().slotCount().selected(), 0);
  toggle(u"CH1(0)"_s);
  EXPECT_EQ(model().check(0).value(), 0);
  EXPECT_FALSE(find<QCheckBox>(u"CH1(0)"_s)->isChecked());

  QAccessibleInterface* name = QAccessible::queryAccessibleInterface(edit(u"Te1"_s));
  name->editableTextInterface()->replaceText(0, 0, u"ABC"_s);
  QAccessibleInterface* hour = QAccessible::queryAccessibleInterface(edit(u"T5"_s));
  hour->editableTextInterface()->replaceText(0, 0, u"10"_s);
  click(u"C1"_s);
  EXPECT_EQ(app.entryDialog(), nullptr);
  EXPECT_EQ(cell(u"Fr1"), "ABC");
  EXPECT_EQ(cell(u"L5"), "10");
  EXPECT_EQ(cell(u"P1"), "True");
  EXPECT_EQ(app.program().main().window().outerHeight(), 3150);
}

TEST_F(EntryDialogWidgets, OpeningAgainKeepsOneWindowAndTheCloseBoxDiscardsIt) {
  QWidget* first = open();
  type(u"Te1"_s, u"メモ"_s);
  QWidget* second = open();
  EXPECT_EQ(first, second);
  EXPECT_EQ(edit(u"Te1"_s)->text(), "");  // refilled from the main window
  int dialogs = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "Form2") ++dialogs;
  EXPECT_EQ(dialogs, 1);

  find<QRadioButton>(u"Op1(3)"_s)->click();
  ASSERT_TRUE(first->close());
  EXPECT_EQ(app.program().dialog(), nullptr);
  EXPECT_EQ(app.entryDialog(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  QWidget* fresh = open();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(find<QRadioButton>(u"Op1(3)"_s)->isChecked());
  EXPECT_EQ(fresh->height(), 41);
}

TEST_F(EntryDialogWidgets, EndingTheProgramTakesTheDialogAlong) {
  QPointer<QWidget> dialog = open();
  app.mainWindow()->close();
  EXPECT_TRUE(app.program().hasEnded());
  EXPECT_EQ(app.entryDialog(), nullptr);
  ASSERT_FALSE(dialog.isNull());
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(EntryDialogWidgets, AClickBetweenTheDialogsDropAndItsWidgetsDeletionReachesNothing) {
  open();
  find<QRadioButton>(u"Op1(0)"_s)->click();
  QPointer<QWidget> label = find(u"Label3"_s);
  click(u"Command1"_s);  // the program drops the dialog, and the shell its view
  ASSERT_EQ(app.entryDialog(), nullptr);
  ASSERT_FALSE(label.isNull());  // deleted once control is back in the event loop

  // A click the window system delivered before that.
  const QPointF centre(label->width() / 2.0, label->height() / 2.0);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, label->mapToGlobal(centre),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &release);
  EXPECT_EQ(app.program().dialog(), nullptr);
}

}  // namespace
}  // namespace vemra::test
