#pragma once

#include "platform/timer.h"

#include <chrono>
#include <functional>

// When the shell runs the clock's tick. A tick every 10 ms would wake the program a
// hundred times a second all day; but ticks that come fewer change nothing except how
// often the beep is called during a second at zero. So the tick runs:
// - at once after every user action, window-state change and command (a timer
//   firing early, nothing more: the order of actions and ticks stays one a 10 ms
//   timer could give);
// - then every 10 ms for as long as the last tick left something the view had not
//   drawn (a selection rule settles over two ticks, an ended mark follows its flags
//   a tick later);
// - and once a tick changes nothing, just after the start of the next clock second,
//   on a precise timer (a coarse one may fire 50 ms off).
namespace vemra {

class Clock;

class TickScheduler {
 public:
  static constexpr std::chrono::milliseconds kInterval{10};
  // How long after a second's start the quiet tick comes: a timer that fires a
  // little early then finds the old second, changes nothing and waits the rest.
  static constexpr std::chrono::milliseconds kPastSecond{1};

  // `tickAndPush` runs one tick of the model, has the view draw it, and returns
  // whether the tick had left anything the view had not drawn yet (asked before the
  // push). The scheduler takes the timer's shot for itself.
  TickScheduler(Timer& timer, const Clock& clock, std::function<bool()> tickAndPush);
  TickScheduler(const TickScheduler&) = delete;
  TickScheduler& operator=(const TickScheduler&) = delete;

  // The first tick, one interval after start-up.
  void start();
  // After a user action, a window-state change or a command: tick now and go on
  // from there.
  void tickNow();
  // No more ticks; for the end of the program. Safe inside `tickAndPush`.
  void stop();

 private:
  void tick();

  Timer& timer_;
  const Clock& clock_;
  std::function<bool()> tickAndPush_;
  bool stopped_ = false;
};

}  // namespace vemra
