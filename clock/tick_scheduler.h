#pragma once

#include "platform/timer.h"

#include <chrono>
#include <functional>

// When the shell runs the clock's tick. A tick every 10 ms would wake the program a
// hundred times a second all day; but ticks that come fewer change nothing except how
// often the beep is called during a second at zero. So the tick runs:
// - at once after every user action, window-state change and command (a timer
//   firing early, nothing more: the order of actions and ticks stays one a 10 ms
//   timer could give), and again 10 ms later whatever it changed: an action's change
//   that the tick set back is no longer pending, yet the tick read it;
// - then every 10 ms for as long as the last tick left something that a tick in the
//   same second could change (a selection rule settles over two ticks, an ended mark
//   follows its flags a tick later): anything but the texts written from the clock
//   alone, which no step reads;
// - and once a tick leaves nothing more, just after the start of the next clock
//   second, on a precise timer (a coarse one may fire 50 ms off). A quiet second,
//   whose tick rewrites only clock and countdown texts, thus takes one wake-up.
// The beep of a time at its zero second comes from that second's first tick; the
// real beeper makes one sound per second's burst, however many calls it has.
namespace vemra {

class Clock;

class TickScheduler {
 public:
  static constexpr std::chrono::milliseconds kInterval{10};
  // How long after a second's start the quiet tick comes: a timer that fires a
  // little early then finds the old second, changes nothing and waits the rest.
  static constexpr std::chrono::milliseconds kPastSecond{1};

  // `tickAndPush` runs one tick of the model, has the view draw it, and returns
  // whether a tick within the same second could still change anything (asked before
  // the push). The scheduler takes the timer's shot for itself.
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
  void tick(bool afterAction);

  Timer& timer_;
  const Clock& clock_;
  std::function<bool()> tickAndPush_;
  bool stopped_ = false;
};

}  // namespace vemra
