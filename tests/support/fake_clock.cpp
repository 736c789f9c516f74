/*
 * Moves the clock by a signed number of milliseconds and carries whole days into the date:
 * 23:59:59 plus 2000 is 00:00:01 on the next day.
 */
#include "tests/support/fake_clock.h"

namespace vemra::test {

void FakeClock::advance(int ms) {
  qint64 total = qint64{now_.time.msecsSinceStartOfDay()} + ms;
  constexpr qint64 kDay = 24 * 3600 * 1000;
  while (total >= kDay) {
    total -= kDay;
    now_.date = now_.date.addDays(1);
  }
  while (total < 0) {
    total += kDay;
    now_.date = now_.date.addDays(-1);
  }
  now_.time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(total));
}

}  // namespace vemra::test
