#include "calendar/day_window.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

CalendarSlot at(int sh, int sm, int eh, int em) { return {QString(), sh, sm, eh, em}; }

// Nine events in start order, some overlapping: 0 runs all morning beside 1–3, and 6
// and 7 overlap.
const std::vector<CalendarSlot> kNine = {
    at(8, 0, 12, 0),     // 0
    at(9, 0, 9, 30),     // 1
    at(9, 15, 9, 45),    // 2
    at(10, 0, 10, 30),   // 3
    at(11, 0, 11, 30),   // 4
    at(13, 0, 14, 0),    // 5
    at(14, 0, 15, 0),    // 6
    at(14, 30, 15, 30),  // 7
    at(16, 0, 24, 0),    // 8: runs past midnight
};

struct WindowCase {
  const char* name;
  QTime now;
  std::vector<int> shown;
  std::optional<QTime> nextChange;
};

class NineEvents : public ::testing::TestWithParam<WindowCase> {};

TEST_P(NineEvents, ShowTheFiveEarliestNotEndedAMinuteAgo) {
  const WindowCase& c = GetParam();
  const DayWindow window = dayWindowAt(kNine, c.now);
  EXPECT_EQ(window.shown, c.shown);
  EXPECT_EQ(window.nextChange, c.nextChange);
}

INSTANTIATE_TEST_SUITE_P(
    DayWindow, NineEvents,
    ::testing::Values(
        WindowCase{"AtMidnight", QTime(0, 0), {0, 1, 2, 3, 4}, QTime(9, 31)},
        WindowCase{"AnEndedEventStaysItsMinute", QTime(9, 30, 59), {0, 1, 2, 3, 4}, QTime(9, 31)},
        WindowCase{"ThenTheNextComesIn", QTime(9, 31), {0, 2, 3, 4, 5}, QTime(9, 46)},
        WindowCase{"AtTen", QTime(10, 0), {0, 3, 4, 5, 6}, QTime(10, 31)},
        WindowCase{"AtEleven", QTime(11, 0), {0, 4, 5, 6, 7}, QTime(11, 31)},
        // From here no event waits behind the five: the window no longer changes.
        WindowCase{"AtNoon", QTime(12, 0), {0, 5, 6, 7, 8}, std::nullopt},
        // 0 ended last, so it stays beside the four still to come.
        WindowCase{"AtOneAfterNoon", QTime(12, 1), {0, 5, 6, 7, 8}, std::nullopt},
        WindowCase{"LateAtNight", QTime(23, 59), {0, 5, 6, 7, 8}, std::nullopt}),
    test::CaseName{});

TEST(DayWindow, AShortDayIsShownWholeAndNeverChanges) {
  const std::vector<CalendarSlot> day = {at(9, 0, 9, 30), at(10, 0, 10, 30), at(11, 0, 12, 0)};
  for (const QTime now : {QTime(0, 0), QTime(10, 45), QTime(23, 59)}) {
    SCOPED_TRACE(now.toString().toStdString());
    EXPECT_EQ(dayWindowAt(day, now), (DayWindow{{0, 1, 2}, std::nullopt}));
  }
  EXPECT_EQ(dayWindowAt({}, QTime(9, 0)), DayWindow{});
}

// Events that leave together make room for as many, in start order.
TEST(DayWindow, EventsEndingTogetherLetAsManyIn) {
  std::vector<CalendarSlot> day;
  for (int i = 0; i < 5; ++i) day.push_back(at(9, 0, 10, 0));
  for (int i = 0; i < 3; ++i) day.push_back(at(11, i, 12, 0));
  EXPECT_EQ(dayWindowAt(day, QTime(10, 1)), (DayWindow{{3, 4, 5, 6, 7}, std::nullopt}));
  EXPECT_EQ(dayWindowAt(day, QTime(10, 0)).nextChange, QTime(10, 1));
}

}  // namespace
}  // namespace vemra
