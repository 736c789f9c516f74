#pragma once

#include "platform/clock.h"

namespace vemra::test {

// A clock that stands where a test puts it and moves only when told.
class FakeClock final : public Clock {
 public:
  FakeClock() : now_{QDate(2024, 3, 5), QTime(9, 0)} {}
  FakeClock(QDate date, QTime time) : now_{date, time} {}

  Moment now() const override { return now_; }
  void set(QDate date, QTime time) { now_ = {date, time}; }
  void setTime(QTime time) { now_.time = time; }
  // Moves on by `ms`, across midnight into the next day when it comes to that.
  void advance(int ms);

 private:
  Moment now_;
};

}  // namespace vemra::test
