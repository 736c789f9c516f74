#pragma once

#include "platform/clock.h"

#include <QString>

#include <optional>

// The next of the day's ten times still to come, for what shows it outside the main
// window (the tray icon).
namespace vemra {

class MainWindowModel;

// (clock/day_state.h has the panels' view of the same time, to the minute.)
struct ComingTime {
  int slot = 0;        // 1 to 5
  bool isEnd = false;  // the slot's end time rather than its start
  QString title;       // the slot's name, or "日程" and its number when it has none
  QString timeText;    // "9:05"
  qint64 msLeft = 0;   // until the time's second 00; always above zero
  friend bool operator==(const ComingTime&, const ComingTime&) = default;
};

// The day's times are those the main window counts down and alerts: the slots within
// the slot count, each time that is set (a time number above 0), and none while the
// warning panel says the schedule shown is not today's. A time is still to come until
// its second 00 begins, when its alert is given. Of two at the same moment, the first
// in slot order (start before end).
std::optional<ComingTime> nextTimeOf(MainWindowModel& main, const Moment& now);

// The slot's title as the notices give it.
QString slotTitleOf(MainWindowModel& main, int slot);
// A time's cells as the notices write it: "9:05", "17:00".
QString timeTextOf(QStringView hourCell, QStringView minuteCell);
// Whether a slot's time (its end when `isEnd`) is set: a time number of 0 is no time.
bool isTimeSet(MainWindowModel& main, int slot, bool isEnd);
// Whether the main window shows a day that is today's: the warning panel is hidden.
bool showsToday(MainWindowModel& main);

}  // namespace vemra
