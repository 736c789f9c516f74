#include "clock/tick_scheduler.h"

#include "platform/clock.h"

namespace vemra {

TickScheduler::TickScheduler(Timer& timer, const Clock& clock, std::function<bool()> tickAndPush)
    : timer_(timer), clock_(clock), tickAndPush_(std::move(tickAndPush)) {
  timer_.onTimeout([this] { tick(); });
}

void TickScheduler::start() {
  stopped_ = false;
  timer_.start(kInterval, Timer::Precision::Precise);
}

void TickScheduler::tickNow() {
  if (stopped_) return;
  tick();
}

void TickScheduler::stop() {
  stopped_ = true;
  timer_.stop();
}

void TickScheduler::tick() {
  const bool changed = tickAndPush_();
  if (stopped_) return;
  if (changed) {
    timer_.start(kInterval, Timer::Precision::Precise);
    return;
  }
  // Nothing changed, so nothing will before the clock's next second (or an action).
  const int intoSecond = clock_.now().time.msec();
  timer_.start(std::chrono::milliseconds(1000 - intoSecond) + kPastSecond,
               Timer::Precision::Precise);
}

}  // namespace vemra
