// Ctrl+J and the slots' tool tips on the real main window (offscreen): the program on
// fakes, the day's details given as a day's source would give them, what was asked to
// open seen by the fake opener.
#include "app/program.h"
#include "tests/support/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

#include <optional>
#include <vector>

namespace vemra::test {
namespace {

const QUrl kStandup(QStringLiteral("https://meet.google.com/abc-defg-hij"));
const QUrl kWeekly(QStringLiteral("https://example.zoom.us/j/123456789"));

class MeetingJoinWindow : public AppFixture {
 protected:
  // Today's schedule of two slots: 9:00 to 9:30 and 10:00 to 11:00.
  void SetUp() override {
    AppFixture::SetUp();
    fakes.clock.set(kToday, QTime(9, 10));
    MainWindowModel& main = model();
    for (int k = 1; k <= kSlotCount; ++k)
      main.label(QStringLiteral("P%1").arg(k))
          .setCaption(k == 2 ? QStringLiteral("True") : QStringLiteral("False"));
    main.label(u"DD2").setCaption(kToday.toString(u"yyyyMMdd"));
    setTimes(1, "9", "00", "9", "30");
    setTimes(2, "10", "00", "11", "00");
    main.slot(1).frame.setCaption(QStringLiteral("朝会"));
    main.slot(2).frame.setCaption(QStringLiteral("週次"));
  }
  void setTimes(int n, const char* startHour, const char* startMinute, const char* endHour,
                const char* endMinute) {
    SlotControls& s = model().slot(n);
    s.startHour.setCaption(QString::fromUtf8(startHour));
    s.startMinute.setCaption(QString::fromUtf8(startMinute));
    s.endHour.setCaption(QString::fromUtf8(endHour));
    s.endMinute.setCaption(QString::fromUtf8(endMinute));
  }
  void giveDetails() {
    app.program().setSlotDetails([](int slot) {
      std::optional<SlotDetails> details;
      if (slot == 1) {
        details.emplace().summary = QStringLiteral("朝会（全員）");
        details->meetingLink = kStandup;
      } else if (slot == 2) {
        details.emplace().summary = QStringLiteral("週次定例");
        details->location = QStringLiteral("会議室A");
        details->meetingLink = kWeekly;
      }
      return details;
    });
  }
  void pressCtrlJ() {
    window()->activateWindow();
    QTest::keyClick(window(), Qt::Key_J, Qt::ControlModifier);
  }
  // The tool tip a person resting the pointer on `name` is shown.
  QString toolTipOver(const QString& name) {
    QWidget* w = widget(name);
    if (!w) return QStringLiteral("(no widget %1)").arg(name);
    const QPoint centre = w->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, w->mapToGlobal(centre));
    QApplication::sendEvent(w, &hover);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
  }

  const QDate kToday{2024, 3, 5};
};

TEST_F(MeetingJoinWindow, CtrlJOpensTheRunningMeetingAndTheSlotsTellTheirEvents) {
  giveDetails();
  event();
  ASSERT_TRUE(window()->isVisible());
  QAction* join = widget<QAction>(QStringLiteral("MNUKJ"));
  ASSERT_NE(join, nullptr);
  EXPECT_TRUE(join->isEnabled());
  pressCtrlJ();
  EXPECT_EQ(fakes.links.opened, std::vector<QUrl>{kStandup});

  fakes.links.opened.clear();
  fakes.clock.setTime(QTime(9, 45));
  event();
  pressCtrlJ();
  EXPECT_EQ(fakes.links.opened, std::vector<QUrl>{kWeekly});

  const QString weekly = QStringLiteral("週次定例\n10:00〜11:00\n会議室A\nexample.zoom.us");
  EXPECT_EQ(widget(QStringLiteral("Fr2"))->toolTip(), Qt::convertFromPlainText(weekly));
  // Over the frame's caption (the slot's name) and over a time in it alike.
  EXPECT_EQ(toolTipOver(QStringLiteral("Fr2")), Qt::convertFromPlainText(weekly));
  EXPECT_EQ(toolTipOver(QStringLiteral("L12")), Qt::convertFromPlainText(weekly));
  EXPECT_EQ(toolTipOver(QStringLiteral("L2")),
            Qt::convertFromPlainText(QStringLiteral("朝会（全員）\n9:00〜9:30\nmeet.google.com")));
}

TEST_F(MeetingJoinWindow, WithoutDetailsTheItemIsGreyedAndCtrlJOpensNothing) {
  event();
  QAction* join = widget<QAction>(QStringLiteral("MNUKJ"));
  ASSERT_NE(join, nullptr);
  EXPECT_FALSE(join->isEnabled());
  pressCtrlJ();
  EXPECT_EQ(fakes.links.opened, std::vector<QUrl>{});
  EXPECT_EQ(widget(QStringLiteral("Fr1"))->toolTip(), QString());
  EXPECT_EQ(toolTipOver(QStringLiteral("L2")), QString());
}

}  // namespace
}  // namespace vemra::test
