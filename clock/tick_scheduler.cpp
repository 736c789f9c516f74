/*
 * Re-arms one timer after each tick, choosing the delay from what the tick reported: the short
 * interval while work remains or after an action, otherwise the wait to the next clock second.
 */
#include "clock/tick_scheduler.h"

#include "platform/clock.h"

namespace vemra {

TickScheduler::TickScheduler(Timer& timer, const Clock& clock, std::function<bool()> tickAndPush)
    : timer_(timer), clock_(clock), tickAndPush_(std::move(tickAndPush)) {
  timer_.onTimeout([this] { tick(false); });
}

void TickScheduler::start() {
  stopped_ = false;
  timer_.start(kInterval, Timer::Precision::Precise);
}

void TickScheduler::tickNow() {
  if (stopped_) return;
  tick(true);
}

void TickScheduler::stop() {
  stopped_ = true;
  timer_.stop();
}

void TickScheduler::tick(bool afterAction) {
  const bool leftWork = tickAndPush_();
  // The callback may have called stop(); re-arming the timer here would undo it.
  if (stopped_) return;
  if (leftWork || afterAction) {
    timer_.start(kInterval, Timer::Precision::Precise);
    return;
  }
  // Nothing will change before the clock's next second (or an action).
  const int intoSecond = clock_.now().time.msec();
  // At 250 ms into a second this waits 751 ms.
  timer_.start(std::chrono::milliseconds(1000 - intoSecond) + kPastSecond,
               Timer::Precision::Precise);
}

}  // namespace vemra
