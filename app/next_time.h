#pragma once

#include "platform/clock.h"

#include <QString>

#include <optional>

// The next of the day's ten times still to come, to the millisecond, for what must
// change exactly when it does (the tray icon). The choice is the day's as panels see
// it (clock/day_state.h); this adds the time left to the millisecond and the title.
namespace vemra {

class MainWindowModel;
struct DayState;

struct ComingTime {
  int slot = 0;        // 1 to 5
  bool isEnd = false;  // the slot's end time rather than its start
  QString title;       // the slot's name, or "日程" and its number when it has none
  QString timeText;    // "9:05"
  qint64 msLeft = 0;   // until the time's second 00; always above zero
  friend bool operator==(const ComingTime&, const ComingTime&) = default;
};

// The day's next time, as dayState chooses it: none while the warning panel says the
// schedule shown is not today's, or once all its times have come.
std::optional<ComingTime> nextTimeOf(MainWindowModel& main, const Moment& now);
// The same, of the day already worked out at `now`.
std::optional<ComingTime> nextTimeOf(MainWindowModel& main, const DayState& day, const Moment& now);

}  // namespace vemra
