#include "app/next_time.h"

#include "clock/day_state.h"
#include "clock/time_left.h"
#include "main_window/main_window.h"

namespace vemra {

std::optional<ComingTime> nextTimeOf(MainWindowModel& main, const Moment& now) {
  return nextTimeOf(main, dayState(main, now.time), now);
}

std::optional<ComingTime> nextTimeOf(MainWindowModel& main, const DayState& day,
                                     const Moment& now) {
  const std::optional<NextTime>& next = day.next;
  if (!next) return std::nullopt;
  const SlotControls& s = main.slot(next->slot);
  const Label& hour = next->isEnd ? s.endHour : s.startHour;
  const Label& minute = next->isEnd ? s.endMinute : s.startMinute;
  // Above zero: a time is still to come until its second 00 begins.
  const qint64 msLeft =
      timeLeft(hour.caption(), minute.caption(), now.time) * 1000 - now.time.msec();
  return ComingTime{next->slot, next->isEnd,
                    next->name.isEmpty() ? QStringLiteral("日程%1").arg(next->slot) : next->name,
                    next->time, msLeft};
}

}  // namespace vemra
