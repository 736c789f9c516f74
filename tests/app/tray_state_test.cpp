// What the tray icon shows of a day at a moment: the minutes on the icon, the tool tip,
// the menu's rows of the slots, and how long until any of it changes.
#include "app/tray_state.h"
#include "app/next_time.h"
#include "app/program.h"
#include "app/tray_choice.h"
#include "main_window/main_window.h"
#include "tests/support/case_name.h"
#include "tests/support/printers.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemra {
namespace {

void setSlot(MainWindowModel& main, int slot, const QString& name, const char* startHour,
             const char* startMinute, const char* endHour, const char* endMinute) {
  SlotControls& s = main.slot(slot);
  s.frame.setCaption(name);
  s.startHour.setCaption(QString::fromLatin1(startHour));
  s.startMinute.setCaption(QString::fromLatin1(startMinute));
  s.endHour.setCaption(QString::fromLatin1(endHour));
  s.endMinute.setCaption(QString::fromLatin1(endMinute));
}

// Today's day of three slots, as the tick leaves the window once it is shown: "朝会"
// 9:05 to 10:00, a nameless slot 13:30 to 15:00, "日報" 17:00 to 17:15; slots 4 and 5
// hold times but lie beyond the count.
void threeSlots(MainWindowModel& main) {
  setSlot(main, 1, QStringLiteral("朝会           "), "9", "05", "10", "00");
  setSlot(main, 2, QString(), "13", "30", "15", "00");
  setSlot(main, 3, QStringLiteral("日報"), "17", "00", "17", "15");
  setSlot(main, 4, QStringLiteral("残業"), "18", "00", "19", "00");
  setSlot(main, 5, QStringLiteral("帰宅"), "20", "00", "21", "00");
  main.slotCountSelection().select(2);
  main.label(u"TAK").setVisible(false);
}

const QStringList kDayRows{QStringLiteral("朝会 9:05〜10:00"), QStringLiteral("日程2 13:30〜15:00"),
                           QStringLiteral("日報 17:00〜17:15")};
const QStringList kEndedRows{QStringLiteral("朝会 9:05〜10:00（終了）"),
                             QStringLiteral("日程2 13:30〜15:00（終了）"),
                             QStringLiteral("日報 17:00〜17:15（終了）")};
const QStringList kNoDayRows{QStringLiteral("今日の予定はありません")};

struct Case {
  const char* name;
  void (*day)(MainWindowModel&);
  QTime at;
  const char* iconText;
  const char16_t* toolTip;
  QStringList rows;
  qint64 untilChangeMs;
};

const Case kCases[] = {
    {"TwelveMinutesToTheFirstStart", threeSlots, QTime(8, 53), "12", u"朝会 9:05 まで 12分",
     kDayRows, 60001},
    {"AMillisecondLaterTheSameMinuteBegun", threeSlots, QTime(8, 53, 0, 1), "12",
     u"朝会 9:05 まで 12分", kDayRows, 60000},
    {"TheLastHalfSecondIsAMinuteBegun", threeSlots, QTime(9, 4, 59, 500), "1",
     u"朝会 9:05 まで 1分", kDayRows, 501},
    {"AtItsSecondTheEndTakesOver", threeSlots, QTime(9, 5), "55", u"朝会 終了 10:00 まで 55分",
     kDayRows, 60001},
    {"ANamelessSlotHoursAndAnEndedRow",
     threeSlots,
     QTime(10, 0),
     "3h",
     u"日程2 13:30 まで 3時間30分",
     {QStringLiteral("朝会 9:05〜10:00（終了）"), kDayRows[1], kDayRows[2]},
     60001},
    {"NinetyNineMinutesStillInMinutes",
     threeSlots,
     QTime(11, 51),
     "99",
     u"日程2 13:30 まで 1時間39分",
     {kEndedRows[0], kDayRows[1], kDayRows[2]},
     60001},
    {"AHundredMinutesInHours",
     threeSlots,
     QTime(11, 50),
     "1h",
     u"日程2 13:30 まで 1時間40分",
     {kEndedRows[0], kDayRows[1], kDayRows[2]},
     60001},
    {"TheSlotsBeyondTheCountAreNotTheDays", threeSlots, QTime(17, 15), "",
     u"Vemra: 今日の予定は終わりました", kEndedRows, kMostTrayWait.count()},
    {"NothingLeftWakesJustAfterMidnight", threeSlots, QTime(23, 59, 30), "",
     u"Vemra: 今日の予定は終わりました", kEndedRows, 31000},
    {"NoScheduleShown", [](MainWindowModel&) {}, QTime(8, 53), "", u"Vemra: 今日の予定はありません",
     kNoDayRows, kMostTrayWait.count()},
    {"NotTodaysSchedule",
     [](MainWindowModel& main) {
       threeSlots(main);
       main.label(u"TAK").setVisible(true);
     },
     QTime(8, 53), "", u"Vemra: 今日の予定はありません", kNoDayRows, kMostTrayWait.count()},
    {"UnsetTimesAreNoTimes",
     [](MainWindowModel& main) {
       threeSlots(main);
       setSlot(main, 1, QStringLiteral("朝会"), "", "", "", "");
       setSlot(main, 2, QStringLiteral("昼"), "12", "00", "", "");
     },
     QTime(8, 53),
     "3h",
     u"昼 12:00 まで 3時間7分",
     {QStringLiteral("昼 12:00〜"), kDayRows[2]},
     60001},
    {"OfTwoAtOneMomentTheFirstInSlotOrder",
     [](MainWindowModel& main) {
       threeSlots(main);
       setSlot(main, 3, QStringLiteral("日報"), "15", "0", "17", "15");
     },
     QTime(14, 59, 30),
     "1",
     u"日程2 終了 15:00 まで 1分",
     {kEndedRows[0], kDayRows[1], QStringLiteral("日報 15:00〜17:15")},
     30001},
};

class TrayStateTable : public ::testing::TestWithParam<Case> {};

TEST_P(TrayStateTable, ShowsTheNextTimeAndWhenItNextChanges) {
  const Case& c = GetParam();
  MainWindowModel main;
  c.day(main);
  const Moment now{QDate(2024, 3, 5), c.at};
  const TrayState state = trayStateOf(main, now);
  EXPECT_EQ(state.iconText, QString::fromLatin1(c.iconText));
  EXPECT_EQ(state.toolTip, QString::fromUtf16(c.toolTip));
  EXPECT_EQ(state.slotRows, c.rows);
  EXPECT_EQ(untilTrayChange(main, now).count(), c.untilChangeMs);
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayStateTable, ::testing::ValuesIn(kCases), test::CaseName());

// Stepping a day by the moments the tray is woken for never skips a change of what it
// shows, and it is woken at most once a minute besides the day's times.
TEST(TrayWakeUps, EachChangeFallsOnAWakeUpAndTheyComeOnceAMinuteAtMost) {
  MainWindowModel main;
  threeSlots(main);
  const QDate day(2024, 3, 5);
  int wakeUps = 0;
  QTime at(8, 0, 0, 300);
  TrayState shown = trayStateOf(main, {day, at});
  while (at < QTime(17, 30)) {
    const qint64 wait = untilTrayChange(main, {day, at}).count();
    ASSERT_GT(wait, 0);
    // Nothing changes before the wake-up.
    const QTime before = at.addMSecs(static_cast<int>(wait) - 2);
    EXPECT_EQ(trayStateOf(main, {day, before}), shown)
        << before.toString("HH:mm:ss.zzz").toStdString();
    at = at.addMSecs(static_cast<int>(wait));
    shown = trayStateOf(main, {day, at});
    ++wakeUps;
  }
  // 9.5 hours of minutes; the times fall on minute boundaries, so they add none.
  EXPECT_LE(wakeUps, 9 * 60 + 30 + 1);
  EXPECT_GE(wakeUps, 9 * 60);
}

TEST(ComingTime, TakesTheSlotsTitleAndTime) {
  MainWindowModel main;
  threeSlots(main);
  const std::optional<ComingTime> next = nextTimeOf(main, {QDate(2024, 3, 5), QTime(16, 59, 59)});
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, (ComingTime{3, false, QStringLiteral("日報"), QStringLiteral("17:00"), 1000}));
}

// "トレイに表示(&T)": off by default, remembered, and nothing while there is no tray.
TEST(TrayChoiceItem, TogglesOnlyWhereTheDesktopHasATrayAndIsRemembered) {
  test::TestServices fakes;
  {
    ProgramModel program(fakes.services());
    MenuItem& item = program.main().menuItem(TrayChoice::kItem);
    EXPECT_FALSE(program.tray().isShown());
    program.run(TrayChoice::kItem);  // hidden until the shell shows it
    item.setVisible(true);
    program.run(TrayChoice::kItem);
    EXPECT_FALSE(program.tray().isWanted()) << "no tray: the item does nothing";
    EXPECT_FALSE(fakes.settings.value(TrayChoice::kKey).isValid());
    program.tray().setAvailable(true);
    ASSERT_TRUE(program.run(TrayChoice::kItem));
    EXPECT_TRUE(program.tray().isShown());
    EXPECT_TRUE(item.isChecked());
    EXPECT_EQ(fakes.settings.value(TrayChoice::kKey), QVariant(true));
  }
  ProgramModel again(fakes.services());
  EXPECT_TRUE(again.tray().isWanted());
  EXPECT_FALSE(again.main().menuItem(TrayChoice::kItem).isChecked()) << "not yet asked";
  again.tray().setAvailable(true);
  EXPECT_TRUE(again.main().menuItem(TrayChoice::kItem).isChecked());
  again.main().menuItem(TrayChoice::kItem).setVisible(true);
  again.run(TrayChoice::kItem);
  EXPECT_EQ(fakes.settings.value(TrayChoice::kKey), QVariant(false));
}

}  // namespace
}  // namespace vemra
