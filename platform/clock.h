#pragma once

#include <QDate>
#include <QTime>

namespace vemra {

// A reading of the local calendar and time of day.
struct Moment {
  QDate date;
  QTime time;
  friend bool operator==(const Moment&, const Moment&) = default;
};

// Today's date and the time of day. Whatever needs the time is handed a Clock; a
// test hands it a fake it can stand still and step.
//
// now() is the local wall clock as read at the call, nothing smoothed: when the wall
// clock jumps (set by hand or by time synchronisation, a suspended machine waking, a
// change of time zone or daylight saving) the next reading is simply the new time,
// later or earlier; readings need not increase. The program keeps no time of its own
// between readings: each tick reads once and works everything out afresh, so the
// tick after a jump shows the new time. A time of the schedule jumped over forward is
// not beeped afterwards; one jumped back over comes again. The tick timer waits on
// the monotonic clock, never more than to the next second, so a jump shows within
// about a second.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Moment now() const = 0;
};

// The system's local clock.
class SystemClock final : public Clock {
 public:
  Moment now() const override;
};

}  // namespace vemra
