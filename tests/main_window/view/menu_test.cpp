#include "core/view/fonts.h"
#include "main_window/main_layout.h"
#include "main_window/main_window.h"
#include "main_window/view/main_menu_view.h"
#include "tests/support/app_fixture.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace vemra {
namespace {

// The base class depends on the template parameter, so its members are reached through this->, and
// widget and findChild need the template keyword before their type argument.
template <typename Fixture>
class MenuChecks : public Fixture {
 protected:
  QAction* action(const char* name) {
    return this->template widget<QAction>(QString::fromUtf8(name));
  }
  QMenuBar* bar() { return this->window()->template findChild<QMenuBar*>(); }
  // Gives the captions in menu order and leaves hidden items out. A separator is a visible action
  // too and comes back as an empty string.
  QStringList shownCaptions(const char* menu) {
    QStringList captions;
    for (QAction* a : this->template widget<QMenu>(QString::fromUtf8(menu))->actions())
      if (a->isVisible()) captions << a->text();
    return captions;
  }
  // Makes the window the active one, as shortcuts need.
  void activate() {
    this->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(this->window()));
  }
};

using Menus = MenuChecks<test::ViewFixture>;
using ProgramMenus = MenuChecks<test::AppFixture>;

TEST_F(Menus, BuildsTheMenuBarFromTheTable) {
  QStringList top;
  for (QAction* a : bar()->actions()) top << a->text();
  EXPECT_EQ(top, (QStringList{"ファイル(&F)", "表示設定(&S)", "項目入力(&C)", "通知(&N)",
                              "カレンダー(&K)"}));
  EXPECT_EQ(shownCaptions("MNUBB(0)"),
            (QStringList{"日付表示(&N)", "時刻表示(&G)", "バックカラー(&V)", "フォントカラー(&Z)",
                         "常に手前に表示(&A)"}));
  EXPECT_EQ(shownCaptions("MNUBCC"), (QStringList{"青", "緑", "黄"}));
  for (const layout::MenuRow& row : layout::mainMenu()) {
    if (!row.name) continue;  // a separator
    SCOPED_TRACE(QString::fromUtf16(row.name).toStdString());
    QAction* a = widget<QAction>(QString::fromUtf16(row.name));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), QString::fromUtf16(row.caption));
    EXPECT_EQ(a->shortcut(),
              row.shortcut ? QKeySequence(QString::fromLatin1(row.shortcut)) : QKeySequence());
    EXPECT_EQ(a->menu() != nullptr, row.submenu);
    // Qt counts a hidden action as disabled too.
    EXPECT_EQ(a->isEnabled(), row.enabled && row.visible);
  }
  EXPECT_EQ(action("MNUBC(2)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3));
  // The entry item acts from the menu bar itself.
  EXPECT_EQ(action("MNUI(1)")->menu(), nullptr);
  EXPECT_TRUE(bar()->actions().contains(action("MNUI(1)")));
}

// The bar draws its captions in its own face alone where that face has them all,
// and keeps Qt's fallback faces where it has not.
TEST(MenuBarFace, DrawsTheCaptionsInOneFaceOnlyWhereItHasThemAll) {
  struct Case {
    const char16_t* family;
    bool oneFace;
  };
  for (const Case c : {Case{u"ＭＳ Ｐゴシック", true}, Case{u"Liberation Serif", false}}) {
    SCOPED_TRACE(QString::fromUtf16(c.family).toStdString());
    QWidget window;
    QMenuBar bar(&window);
    // The face goes on the bar before the view is built, so that the view's constructor finds it
    // there.
    bar.setFont(QFont(QString::fromUtf16(c.family), 10));
    MainWindowModel model;
    MainMenuView view(bar, window, model, {});
    // NoFontMerging keeps Qt from taking missing glyphs out of other faces. With it set, a
    // character the face lacks could not be drawn properly.
    EXPECT_EQ((bar.font().styleStrategy() & QFont::NoFontMerging) != 0, c.oneFace);
    if (!c.oneFace) continue;
    // Measured with the bar's font as the view left it. The captions are walked by code point, so
    // a surrogate pair would count as one character.
    const QFontMetrics metrics(bar.font());
    for (QAction* a : bar.actions())
      for (char32_t ch : a->text().toUcs4())
        EXPECT_TRUE(metrics.inFontUcs4(ch)) << a->text().toStdString();
  }
}

TEST_F(ProgramMenus, StartWithTheFileMenuOfferingOpenAndExitOnly) {
  EXPECT_EQ(shownCaptions("MNUAA(1)"), (QStringList{"ファイルの保存又は開く", "終了"}));
}

TEST_F(ProgramMenus, StartWithTheCheckMarksOfTheDisplayAndNoticeChoices) {
  QStringList checkable, checked;
  for (const layout::MenuRow& row : layout::mainMenu()) {
    if (!row.name) continue;
    QAction* a = widget<QAction>(QString::fromUtf16(row.name));
    if (a->isCheckable()) checkable << a->objectName();
    if (a->isChecked()) checked << a->objectName();
  }
  EXPECT_EQ(checked,
            (QStringList{"MNUE(0)", "MNUF(0)", "MNUBC(0)", "MNUFC(0)", "MNUNT", "MNUNR(0)"}));
  EXPECT_EQ(checkable,
            (QStringList{"MNUE(0)", "MNUE(1)", "MNUF(0)", "MNUF(1)", "MNUBC(0)", "MNUBC(1)",
                         "MNUBC(2)", "MNUFC(0)", "MNUFC(1)", "MNUFC(2)", "MNUAbove", "MNUTR",
                         "MNUNT", "MNUNR(0)", "MNUNR(1)", "MNUNR(2)", "MNUNR(3)"}));
}

TEST_F(Menus, TakeCheckMarksFromTheModelOnly) {
  // The model leaves the marks alone: Qt's own toggle on the click is undone.
  action("MNUE(1)")->trigger();
  // The choice is still reported once, although the mark does not move.
  EXPECT_EQ(ran, QStringList{"MNUE(1)"});
  EXPECT_FALSE(action("MNUE(1)")->isChecked());
  EXPECT_TRUE(action("MNUE(0)")->isChecked());
  // The model moves a mark: the view follows.
  model.menuItem(u"MNUE(0)").setChecked(false);
  model.menuItem(u"MNUE(1)").setChecked(true);
  // Changes to the model reach the actions only with a push.
  view.push();
  EXPECT_TRUE(action("MNUE(1)")->isChecked());
  EXPECT_FALSE(action("MNUE(0)")->isChecked());
}

TEST_F(ProgramMenus, MoveTheCheckMarkAsTheDisplaySettingsSay) {
  // The test makes no push here: the program itself has to carry the choice through to the marks
  // and the labels.
  action("MNUE(1)")->trigger();
  EXPECT_TRUE(action("MNUE(1)")->isChecked());
  EXPECT_FALSE(action("MNUE(0)")->isChecked());
  // Choosing the checked item again leaves it checked.
  action("MNUE(1)")->trigger();
  EXPECT_TRUE(action("MNUE(1)")->isChecked());
  EXPECT_TRUE(widget("LD(1)")->isVisibleTo(client()));
  EXPECT_FALSE(widget("LD(0)")->isVisibleTo(client()));
}

TEST_F(Menus, AnswerShortcutsOfShownItemsOnly) {
  activate();
  // Counts the action's own signal, apart from the choices gathered in ran.
  QSignalSpy saveAs(action("MNUB(2)"), &QAction::triggered);
  QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window(), Qt::Key_B, Qt::ControlModifier);  // hidden at start-up
  QTest::keyClick(window(), Qt::Key_F2);
  QTest::keyClick(window(), Qt::Key_F6, Qt::ControlModifier);
  // Ctrl+A, F2 and Ctrl+F6 arrive in the order of the keys; Ctrl+B between them leaves no entry.
  EXPECT_EQ(ran, (QStringList{"MNUA(0)", "MNUE(1)", "MNUFC(2)"}));
  EXPECT_EQ(saveAs.count(), 0);

  model.menuItem(u"MNUB(2)").setVisible(true);
  view.push();
  EXPECT_EQ(shownCaptions("MNUAA(1)"),
            (QStringList{"ファイルの保存又は開く", "名前を付けて保存", "終了"}));
  QTest::keyClick(window(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(saveAs.count(), 1);
  EXPECT_EQ(ran.last(), "MNUB(2)");

  // Hiding an item that has been shown must take its shortcut away again, so the count stays at 1.
  model.menuItem(u"MNUB(2)").setVisible(false);
  view.push();
  QTest::keyClick(window(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(saveAs.count(), 1);
}

TEST_F(ProgramMenus, OfferTheNoticeChoicesAndMarkTheOnesChosen) {
  EXPECT_EQ(shownCaptions("MNUN"), (QStringList{"時刻の通知(&T)", "", "事前通知なし", "1分前に通知",
                                                "5分前に通知", "10分前に通知"}));
  // The empty caption alone would also fit an item without text.
  EXPECT_TRUE(widget<QMenu>("MNUN")->actions().at(1)->isSeparator());
  action("MNUNR(2)")->trigger();
  EXPECT_TRUE(action("MNUNR(2)")->isChecked());
  EXPECT_FALSE(action("MNUNR(0)")->isChecked());
  // The choices are none, 1, 5 and 10 minutes, so index 2 means 5.
  EXPECT_EQ(app.program().notices().reminderMinutes(), 5);
  action("MNUNT")->trigger();
  EXPECT_FALSE(action("MNUNT")->isChecked());
  EXPECT_FALSE(app.program().notices().timesNoticed());
  action("MNUNT")->trigger();
  EXPECT_TRUE(action("MNUNT")->isChecked());
}

// The calendars' state line reports and does nothing; its caption is the model's. The
// join item is greyed as the model says.
TEST_F(Menus, ShowTheCalendarsStateLineAsTheModelWritesIt) {
  EXPECT_EQ(shownCaptions("MNUK"),
            (QStringList{"カレンダー", "次の会議に参加(&J)", "", "カレンダーの設定(&S)…"}));
  EXPECT_FALSE(action("MNUKS")->isEnabled());
  EXPECT_FALSE(action("MNUKJ")->isEnabled());
  EXPECT_EQ(action("MNUKJ")->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
  EXPECT_TRUE(action("MNUKC")->isEnabled());
  model.menuItem(u"MNUKS").setCaption(QStringLiteral("カレンダー: 2 件"));
  model.menuItem(u"MNUKJ").setEnabled(true);
  view.push();
  EXPECT_EQ(action("MNUKS")->text(), QStringLiteral("カレンダー: 2 件"));
  EXPECT_TRUE(action("MNUKJ")->isEnabled());
  action("MNUKC")->trigger();
  EXPECT_EQ(ran, QStringList{"MNUKC"});
}

// The bar keeps to one row of the window's 503 pixels in each face the layouts map,
// with the notices' and the calendars' menus after the entry item.
TEST(MenuBarRow, StaysOneRowAt503PixelsInEveryMappedFace) {
  // Must come before the fonts below are resolved, so that each mapped face is measured as its
  // substitute.
  installFontSubstitutions();
  for (const FontSubstitution& mapping : fontSubstitutions()) {
    SCOPED_TRACE(QString::fromUtf16(mapping.face).toStdString());
    QWidget window;
    QMenuBar bar(&window);
    bar.setFont(QFont(QString::fromUtf16(mapping.face), 10));
    MainWindowModel model;
    MainMenuView view(bar, window, model, {});
    bar.resize(503, bar.sizeHint().height());
    window.resize(503, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int rowHeight = bar.actionGeometry(bar.actions().first()).height();
    for (QAction* a : bar.actions()) {
      SCOPED_TRACE(a->text().toStdString());
      const QRect box = bar.actionGeometry(a);
      // An action that finds no room in the bar has an empty rectangle.
      EXPECT_FALSE(box.isEmpty());
      // An item wrapped onto a second row would have a larger top than the first item.
      EXPECT_EQ(box.top(), bar.actionGeometry(bar.actions().first()).top());
      // QRect::right() is left + width - 1, so the last column of a bar 503 pixels wide is 502.
      EXPECT_LE(box.right(), 502);
    }
    EXPECT_EQ(bar.heightForWidth(503), bar.sizeHint().height());
    EXPECT_GT(rowHeight, 0);
  }
}

TEST_F(ProgramMenus, AskTheExitQuestionOnCtrlX) {
  activate();
  // The expected question and its answer are set before the key press, which brings the question
  // up. Cancel must leave the program running.
  fakes.prompter.expectMessage({QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                                Buttons::OkCancel, Icon::Information},
                               Answer::Cancel);
  QTest::keyClick(window(), Qt::Key_X, Qt::ControlModifier);
  // Nothing remaining means that the question was really asked; hasEnded() alone would also be
  // false if the shortcut did nothing.
  EXPECT_EQ(fakes.prompter.remaining(), 0u);
  EXPECT_FALSE(app.program().hasEnded());
}

}  // namespace
}  // namespace vemra
