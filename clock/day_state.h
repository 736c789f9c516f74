#pragma once

#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The day as a glance tells it: the next of the ten times still to come and the day's
// slots, read from the main window as the tick left it. What a panel or a tray shows
// is made from this alone, so they all say what the window says.
namespace vemra {

class MainWindowModel;

struct SlotTimes {
  int slot = 0;   // 1 to 5
  QString name;   // the slot's name cell, trimmed; may be empty
  QString start;  // "9:05"; empty when the slot has no such time
  QString end;
  bool ended = false;  // both times have come (a time not set counts as come), as "終了"
  friend bool operator==(const SlotTimes&, const SlotTimes&) = default;
};

struct NextTime {
  int slot = 0;
  QString name;
  bool isEnd = false;
  QString time;         // "9:05"
  int minutesLeft = 0;  // whole minutes begun until the time: 1 during its last minute
  friend bool operator==(const NextTime&, const NextTime&) = default;
};

struct DayState {
  // The window shows today's schedule with at least one time: not the warning panel,
  // not the empty start.
  bool hasDay = false;
  std::vector<SlotTimes> slotTimes;  // the slots the window shows, in order; none without a day
  std::optional<NextTime> next;      // none without a day, or once all its times have come
  friend bool operator==(const DayState&, const DayState&) = default;
};

// The day at `now` (the moment of the tick that last ran). A time is still to come
// while its countdown is above zero; it is gone from its zero second on. Of two times
// at the same minute, the earlier slot's comes first, a start before an end. The
// state changes at most at each minute's start and when the window's day changes.
DayState dayState(MainWindowModel& main, QTime now);

// dayState for one window, tick after tick: a slot's name and times are written out
// again only when its cells changed, and each tick only counts the time left.
class DayStateReader {
 public:
  DayState read(MainWindowModel& main, QTime now);

 private:
  // A slot's cells as last read, and what they gave.
  struct Kept {
    QString name, startHour, startMinute, endHour, endMinute;
    SlotTimes texts;
  };
  std::vector<std::optional<Kept>> kept_;
};

}  // namespace vemra
