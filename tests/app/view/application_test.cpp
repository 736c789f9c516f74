#include "app/calendar_follower.h"
#include "core/view/caption_frame.h"
#include "core/view/caption_label.h"
#include "core/view/twips.h"
#include "main_window/main_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/case_name.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace std::chrono_literals;

namespace vemra {
namespace {

using test::AppFixture;
using test::ViewFixture;

// Converts each of the four numbers by itself. Converting a right or bottom edge instead could
// differ by a pixel through rounding.
QRect pixels(const Rect& r) {
  return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
               twipsToPixels(r.height));
}

using StartUp = AppFixture;
using BareView = ViewFixture;

TEST_F(StartUp, ShowsAFixedWindowOfTheClockBandAtItsPlace) {
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->windowTitle(), "Vemra");
  EXPECT_EQ(window()->objectName(), "FORM1");
  // 7548 twips wide; 1308 high less the 618 it was made for leaves less than the
  // clock band, so the band's 1332 twips (88.8 px) it is.
  EXPECT_EQ(client()->size(), QSize(503, 89));
  // QRect::bottom() is the last row inside the rectangle, hence the 1 taken off: the client area
  // must reach down to the window's lower edge, with the menu bar above it.
  EXPECT_EQ(client()->geometry().bottom(), window()->height() - 1);
  // Equal minimum and maximum sizes are what keeps the user from resizing the window.
  EXPECT_EQ(window()->minimumSize(), window()->maximumSize());
  EXPECT_EQ(window()->width(), 503);
  EXPECT_EQ(window()->pos(), QPoint(78, 144));  // 1176, 2160 twips
  const Qt::WindowFlags flags = window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(client()->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));
  // The start leaves the first tick armed but not fired, which is why the title above is still the
  // plain name.
  ASSERT_TRUE(timer.armed());
  EXPECT_EQ(*timer.delay(), 10ms);
}

TEST_F(StartUp, ShowsTheClockBandAndNothingOfTheSlotArea) {
  // The slot area starts at 1320 twips, 12 twips above the band's end: on this
  // desktop that is the client area's last pixel row, which the slot area's cyan
  // shares with the window's own background.
  const QRect aboveLastRow(0, 0, client()->width(), client()->height() - 1);
  QStringList seen;
  // Looks at direct children only, since labels inside a frame are covered by the frame's own
  // entry. isVisibleTo() also takes hidden parents into account up to the client area.
  for (QWidget* w : client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisibleTo(client()) && w->geometry().intersects(aboveLastRow)) seen << w->objectName();
  // Children come in stacking order, so the names are sorted before the comparison.
  seen.sort();
  EXPECT_EQ(seen, (QStringList{"Fra1", "Label1"}));
  for (const char* name : {"LD(0)", "LT(1)"})
    EXPECT_TRUE(widget(name)->isVisibleTo(client())) << name;
  for (const char* name : {"LD(1)", "LT(0)", "Fr1", "Fr2", "Fr3", "Fr4", "Fo"})
    EXPECT_FALSE(widget(name)->isVisibleTo(client())) << name;
  // Shown from start-up, but below the band.
  for (const char* name : {"Fr5", "TAK", "BBB"}) {
    EXPECT_TRUE(widget(name)->isVisibleTo(client())) << name;
    // 1320 twips are 88 pixels and the client area is 89 high, so row 88, the last one, is the
    // first that these may touch.
    EXPECT_GE(widget(name)->y(), client()->height() - 1) << name;
  }
}

// The application follows calendars through the services it is given: each day the
// calendar puts in is drawn as soon as its answer is in, without waiting for a tick,
// and a day emptied gives back the clock band alone.
TEST_F(StartUp, DrawsEachDayTheCalendarPutsInAtOnce) {
  ASSERT_NE(app.follower(), nullptr);
  fakes.clock.set(QDate(2024, 3, 5), QTime(8, 0));
  app.follower()->follow({QStringLiteral("/home/ann/work.ics")});
  ASSERT_TRUE(fakes.calendars.answerBytes("2024-03-05 9:00-10:00 Standup\n"));
  EXPECT_EQ(widget<CaptionFrame>("Fr1")->caption(), QStringLiteral("Standup"));
  EXPECT_TRUE(widget("Fr1")->isVisibleTo(client()));
  EXPECT_GT(client()->height(), 89);

  fakes.calendars.change();
  ASSERT_TRUE(fakes.calendars.answerBytes("2024-03-06 9:00-10:00 Tomorrow\n"));
  EXPECT_EQ(client()->size(), QSize(503, 89)) << "the clock band alone";
  EXPECT_FALSE(widget("Fr1")->isVisibleTo(client()));
}

TEST_F(StartUp, BuildsEveryControlOfTheLayoutAsItsOwnNamedWidget) {
  for (const layout::Row& row : layout::mainWindow()) {
    const QString name = QString::fromUtf16(row.name);
    SCOPED_TRACE(name.toStdString());
    QWidget* w = widget(name);
    ASSERT_TRUE(w);
    // A row without a parent lies directly in the client area. The others must sit inside their
    // named frame, because their coordinates are relative to it.
    const QString parent = row.parent ? QString::fromUtf16(row.parent) : QStringLiteral("client");
    EXPECT_EQ(w->parentWidget()->objectName(), parent);
    switch (row.kind) {
      case layout::Kind::Label:
        EXPECT_TRUE(dynamic_cast<CaptionLabel*>(w));
        break;
      case layout::Kind::Frame:
        EXPECT_TRUE(dynamic_cast<CaptionFrame*>(w));
        break;
      case layout::Kind::Button:
        EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), QString::fromUtf16(row.caption));
        break;
      default:
        ADD_FAILURE() << "unexpected kind";
    }
    // An auto-sized label takes its size from its text and font, which vary between machines, so
    // only its position is compared exactly.
    if (row.has(layout::kAutoSize)) {
      EXPECT_EQ(w->pos(), pixels(row.rect).topLeft());
      EXPECT_GT(w->width(), 0);
    } else {
      EXPECT_EQ(w->geometry(), pixels(row.rect));
    }
    // A row without a font family takes the main window's font size.
    EXPECT_EQ(w->font().pointSizeF(), row.font.family ? row.font.points : layout::kMainFont.points);
    if (auto* label = dynamic_cast<CaptionLabel*>(w)) {
      EXPECT_EQ(label->text(), row.caption ? QString::fromUtf16(row.caption) : QString());
      // The background is painted only when the row names a colour and is not marked transparent;
      // otherwise what lies behind shows through.
      EXPECT_EQ(label->autoFillBackground(),
                !row.has(layout::kTransparent) && row.background != layout::kUnset);
    }
  }
  // Back to front as the table lists them: TAK lies over the slot frames, Fo over Fra1.
  const QObjectList order = client()->children();
  auto at = [&](const char* name) { return order.indexOf(widget(name)); };
  EXPECT_LT(at("Label1"), at("Fra1"));
  EXPECT_LT(at("Fr5"), at("TAK"));
  EXPECT_LT(at("Fra1"), at("Fo"));
}

// The model has labels that only hold values. Whatever the layout table does not list must have no
// widget, and the final count makes sure that the loop really met such cells.
TEST_F(StartUp, GivesTheWorkingCellsNoWidgets) {
  QSet<QString> drawn;
  for (const layout::Row& row : layout::mainWindow()) drawn.insert(QString::fromUtf16(row.name));
  int cells = 0;
  for (const Label& l : model().labels()) {
    if (drawn.contains(l.name())) continue;
    ++cells;
    EXPECT_EQ(window()->findChild<QObject*>(l.name()), nullptr) << l.name().toStdString();
  }
  EXPECT_EQ(cells, 5 + 10 + 10 + 6);  // P1..P5, flags, TM1..TM10, FYY FMM FDD DD2 DD1 TIM
  for (const char* name : {"CH1(0)", "CH2(4)", "Op1(0)", "Frame2", "Timer1"})
    EXPECT_EQ(window()->findChild<QObject*>(name), nullptr) << name;
}

// An outer height as the model holds it, in twips, and the client height in pixels that must come
// of it.
struct HeightCase {
  const char* name;
  Twips outer;
  int clientPixels;
};

class WindowHeight : public ViewFixture, public ::testing::WithParamInterface<HeightCase> {};

// For one slot, 3150 - 618 = 2532 twips, or 168.8 pixels, gives 169. For an outer height of 0 the
// difference is negative and the clock band's 89 pixels apply. The conversion is checked first by
// itself and then through the view.
TEST_P(WindowHeight, MapsTheOuterHeightToTheClientArea) {
  EXPECT_EQ(mainClientHeightPixels(GetParam().outer), GetParam().clientPixels);
  model.window().setOuterHeight(GetParam().outer);
  view.push();
  EXPECT_EQ(client()->height(), GetParam().clientPixels);
  // The height around the client area must follow it, and the window must be fixed again at the
  // new size.
  EXPECT_EQ(client()->geometry().bottom(), window()->height() - 1);
  EXPECT_EQ(window()->minimumSize(), window()->maximumSize());
  EXPECT_EQ(window()->width(), 503);
}

// The client area is the outer height less 618 twips, never less than the clock band.
INSTANTIATE_TEST_SUITE_P(
    All, WindowHeight,
    ::testing::Values(HeightCase{"StartUp", 1308, 89}, HeightCase{"OneSlot", 3150, 169},
                      HeightCase{"TwoSlots", 4350, 249}, HeightCase{"ThreeSlots", 5550, 329},
                      HeightCase{"FourSlots", 6750, 409}, HeightCase{"FiveSlots", 8000, 492},
                      HeightCase{"Nothing", 0, 89}),
    test::CaseName{});

using ExitQuestion = AppFixture;

// Written out in full here, so a change to the question's wording, title, buttons or icon makes
// these tests fail.
const MessageBox kExitQuestion{QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                               Buttons::OkCancel, Icon::Information};

// The entry dialog open, with something typed in it.
void openDialog(Application& app) {
  app.menuAction(QStringLiteral("MNUI(1)"))->trigger();
  // A failed assertion returns from this helper only; the calling test goes on and is still marked
  // as failed.
  ASSERT_TRUE(app.entryDialog());
  ASSERT_TRUE(app.entryDialog()->isVisible());
}

TEST_F(ExitQuestion, CancelChangesNothing) {
  openDialog(app);
  // Taken once the dialog is open. The test does not move the clock, so a caption that shows the
  // time has no reason to differ later.
  const QString caption = model().window().caption();
  fakes.prompter.expectMessage(kExitQuestion, Answer::Cancel);
  app.menuAction(QStringLiteral("MNUC(3)"))->trigger();
  // Nothing left in the script means that the question was really asked.
  EXPECT_EQ(fakes.prompter.remaining(), 0u);
  EXPECT_FALSE(app.program().hasEnded());
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->windowTitle(), caption);
  ASSERT_TRUE(app.entryDialog());
  EXPECT_TRUE(app.entryDialog()->isVisible());
  // The ticks must go on after a Cancel, or the clock would stand still.
  EXPECT_TRUE(timer.armed());
}

TEST_F(ExitQuestion, OkClosesTheDialogAndTheWindowAndEnds) {
  openDialog(app);
  // A QPointer turns null when its widget is deleted, so the check at the end holds whether the
  // dialog was deleted or only hidden.
  QPointer<QWidget> dialog = app.entryDialog();
  fakes.prompter.expectMessage(kExitQuestion, Answer::Ok);
  app.menuAction(QStringLiteral("MNUC(3)"))->trigger();
  EXPECT_TRUE(app.program().hasEnded());
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(app.entryDialog(), nullptr);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
  // No tick may come after the end, when the window it would draw is closed.
  EXPECT_FALSE(timer.armed());
}

// Closing the main window with the dialog open closes both: the main window owns the
// day's state, and a dialog left behind would write into nothing.
TEST_F(ExitQuestion, TheCloseButtonEndsWithoutAQuestionAndClosesAnOpenDialog) {
  openDialog(app);
  QPointer<QWidget> dialog = app.entryDialog();
  // No box is expected: the scripted prompter fails the test on any.
  EXPECT_TRUE(window()->close());
  EXPECT_TRUE(app.program().hasEnded());
  EXPECT_FALSE(window()->isVisible());
  EXPECT_EQ(app.entryDialog(), nullptr);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
  EXPECT_FALSE(timer.armed());
  // Unlike the menu item, the close button asks nothing, even with a dialog open.
  EXPECT_TRUE(fakes.prompter.shown().empty());
}

using Shell = AppFixture;

TEST_F(Shell, TellsTheModelWhenTheUserMinimisesAndRestores) {
  window()->showMinimized();
  EXPECT_TRUE(model().window().isMinimised());
  // The tick that followed wrote the date and time into the caption.
  EXPECT_EQ(window()->windowTitle(), model().window().caption());
  // The start title has been replaced, so the comparison above is not merely between two untouched
  // texts.
  EXPECT_NE(window()->windowTitle(), "Vemra");
  window()->showNormal();
  EXPECT_FALSE(model().window().isMinimised());
}

TEST_F(BareView, MinimisesWhenTheModelSaysSoWithoutEchoingIt) {
  int echoes = 0;
  // Counts the reports of a minimise or restore that the view takes to be the user's.
  view.onMinimised([&echoes](bool) { ++echoes; });
  model.window().setMinimised(true);
  view.push();
  EXPECT_TRUE(window()->isMinimized());
  model.window().setMinimised(false);
  view.push();
  EXPECT_FALSE(window()->isMinimized());
  // A change the view makes on the model's behalf must not be reported back, or the program would
  // treat its own change as the user's.
  EXPECT_EQ(echoes, 0);
  // The same handler must hear a change that did not come from a push. This also shows that the
  // zero above was not due to a handler that is never called.
  window()->showMinimized();  // the user
  EXPECT_EQ(echoes, 1);
}

TEST_F(Shell, OpensTheEntryDialogFromTheMenuBarItself) {
  auto* bar = window()->findChild<QMenuBar*>();
  QAction* entry = app.menuAction(QStringLiteral("MNUI(1)"));
  // The entry has no submenu, so a single click on the bar runs it at once.
  ASSERT_EQ(entry->menu(), nullptr);
  ASSERT_TRUE(bar->actions().contains(entry));
  // Clicks the place where the bar draws the entry instead of calling trigger(), so the test also
  // covers that the entry can be reached with the mouse.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
  ASSERT_TRUE(app.entryDialog());
  EXPECT_TRUE(app.entryDialog()->isVisible());
}

TEST_F(BareView, RunsTheRecordButtonsCommands) {
  // Fo, which carries the record buttons, is hidden at the start. It must be made visible in the
  // model and pushed before a click can reach them.
  model.label(u"Fo").setVisible(true);
  view.push();
  ASSERT_TRUE(widget("Fo")->isVisible());
  QTest::mouseClick(widget("NextRecord"), Qt::LeftButton);
  QTest::mouseClick(widget("PreviousRecord"), Qt::LeftButton);
  // Each click runs its command once and in order, under the name of the button itself.
  EXPECT_EQ(ran, (QStringList{"NextRecord", "PreviousRecord"}));
}

}  // namespace
}  // namespace vemra
