// The day as a glance tells it: the next of the ten times and the day's slots, read
// from the window as the ticks leave it, at a fake time.
#include "clock/day_state.h"

#include "tests/support/case_name.h"
#include "tests/support/running_program.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

class DayStateTest : public ::testing::Test, public test::RunningProgram {
 protected:
  // 朝会 9:05–9:30, a slot without a name 9:30–11:00, 昼食 12:00–13:00.
  void setThreeSlots(QDate date) {
    setSlotCount(3);
    setDate(date);
    main.slot(1).frame.setCaption(QStringLiteral("朝会 "));
    setTimes(1, "9", "05", "9", "30");
    setTimes(2, "9", "30", "11", "00");
    main.slot(3).frame.setCaption(QStringLiteral("昼食"));
    setTimes(3, "12", "00", "13", "00");
  }
  // Two ticks: the slot count's selection follows its cells a tick later.
  DayState at(QTime time) {
    RunningProgram::at(time);
    tick();
    tick();
    return dayState(main, time);
  }
};

struct NextCase {
  const char* name;
  QTime now;
  std::optional<NextTime> next;
  std::vector<bool> ended;
};

class NextTimes : public DayStateTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTimes, AreTheNearestTimeStillToCome) {
  const NextCase& c = GetParam();
  setThreeSlots(today());
  const DayState day = at(c.now);
  EXPECT_TRUE(day.hasDay);
  EXPECT_EQ(day.next, c.next);
  std::vector<bool> ended;
  for (const SlotTimes& s : day.slotTimes) ended.push_back(s.ended);
  EXPECT_EQ(ended, c.ended);
}

const NextCase kNextCases[] = {
    {"early_morning", QTime(6, 0), NextTime{1, "朝会", false, "9:05", 185}, {false, false, false}},
    {"a_minute_begun_counts_whole",
     QTime(8, 52, 30),
     NextTime{1, "朝会", false, "9:05", 13},
     {false, false, false}},
    {"the_last_second",
     QTime(9, 4, 59),
     NextTime{1, "朝会", false, "9:05", 1},
     {false, false, false}},
    // From its zero second on, a time has come: the next is the end.
    {"at_the_start", QTime(9, 5), NextTime{1, "朝会", true, "9:30", 25}, {false, false, false}},
    // The end of slot 1 and the start of slot 2 at one minute: the earlier slot first.
    {"two_at_one_minute",
     QTime(9, 29),
     NextTime{1, "朝会", true, "9:30", 1},
     {false, false, false}},
    {"unnamed_slot", QTime(9, 30), NextTime{2, "", true, "11:00", 90}, {true, false, false}},
    {"between_slots", QTime(11, 30), NextTime{3, "昼食", false, "12:00", 30}, {true, true, false}},
    {"last_end", QTime(12, 59, 1), NextTime{3, "昼食", true, "13:00", 1}, {true, true, false}},
    {"all_come", QTime(13, 0), std::nullopt, {true, true, true}},
};
INSTANTIATE_TEST_SUITE_P(DayState, NextTimes, ::testing::ValuesIn(kNextCases), test::CaseName{});

TEST_F(DayStateTest, ListsTheSlotsShownWithTheirTimes) {
  setThreeSlots(today());
  // A fourth slot's cells beyond the count of three: the window does not show it.
  setTimes(4, "15", "00", "16", "00");
  const DayState day = at(QTime(9, 0));
  const std::vector<SlotTimes> expected{{1, "朝会", "9:05", "9:30", false},
                                        {2, "", "9:30", "11:00", false},
                                        {3, "昼食", "12:00", "13:00", false}};
  EXPECT_EQ(day.slotTimes, expected);
}

TEST_F(DayStateTest, AnEndNotSetIsNoTime) {
  setSlotCount(1);
  setDate(today());
  setTimes(1, "9", "05", "", "");
  DayState day = at(QTime(9, 0));
  EXPECT_EQ(day.slotTimes, (std::vector<SlotTimes>{{1, "", "9:05", "", false}}));
  EXPECT_EQ(day.next, (NextTime{1, "", false, "9:05", 5}));
  day = at(QTime(9, 5));
  EXPECT_EQ(day.next, std::nullopt);
  EXPECT_TRUE(day.slotTimes.at(0).ended);
}

struct NoDayCase {
  const char* name;
  enum { StartUp, AnotherDaysSchedule, TodayWithoutTimes } setup;
};

class NoDay : public DayStateTest, public ::testing::WithParamInterface<NoDayCase> {};

TEST_P(NoDay, HasNoSlotsAndNoNextTime) {
  switch (GetParam().setup) {
    case NoDayCase::StartUp:
      break;
    case NoDayCase::AnotherDaysSchedule:
      setThreeSlots(today().addDays(-1));
      break;
    case NoDayCase::TodayWithoutTimes:
      setSlotCount(2);
      setDate(today());
      break;
  }
  EXPECT_EQ(at(QTime(9, 0)), DayState{});
}

const NoDayCase kNoDayCases[] = {
    {"start_up", NoDayCase::StartUp},
    {"another_days_schedule", NoDayCase::AnotherDaysSchedule},
    {"today_without_times", NoDayCase::TodayWithoutTimes},
};
INSTANTIATE_TEST_SUITE_P(DayState, NoDay, ::testing::ValuesIn(kNoDayCases), test::CaseName{});

// At each second of eight minutes the state changes only at a minute's start: a tick
// between tells a panel nothing new.
TEST_F(DayStateTest, ChangesOnlyAtTheStartOfAMinute) {
  setThreeSlots(today());
  DayState last = at(QTime(8, 58, 30));
  int changes = 0;
  for (int s = 1; s <= 8 * 60; ++s) {
    const QTime now = QTime(8, 58, 30).addSecs(s);
    const DayState day = at(now);
    if (day == last) continue;
    ++changes;
    EXPECT_EQ(now.second(), 0) << now.toString().toStdString();
    last = day;
  }
  EXPECT_EQ(changes, 8);
}

// Read tick after tick by one reader, the day follows every change of the slots' cells
// as a fresh reading does: a name, a time, a time cleared, the slot count.
TEST_F(DayStateTest, AReaderKeptFromTickToTickReadsWhatChanged) {
  setThreeSlots(today());
  DayStateReader reader;
  const auto same = [&](const char* after) {
    SCOPED_TRACE(after);
    const DayState fresh = at(QTime(9, 0));
    EXPECT_EQ(reader.read(main, QTime(9, 0)), fresh);
    return fresh;
  };
  same("the first reading");
  main.slot(1).frame.setCaption(QStringLiteral("振り返り"));
  EXPECT_EQ(same("a name").slotTimes.at(0).name, QStringLiteral("振り返り"));
  setTimes(2, "10", "30", "11", "00");
  EXPECT_EQ(same("a start").slotTimes.at(1).start, QStringLiteral("10:30"));
  setTimes(3, "12", "00", "", "");
  EXPECT_EQ(same("an end cleared").slotTimes.at(2).end, QString());
  setSlotCount(2);
  EXPECT_EQ(same("a slot fewer").slotTimes.size(), 2u);
}

}  // namespace
}  // namespace vemra
