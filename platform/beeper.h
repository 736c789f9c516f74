#pragma once

namespace vemra {

// The system beep. The clock calls it on every tick during the second at which one of
// the ten schedule times is at zero, once per such time, telling which time it is
// (0 to 9: slot 1 start, slot 1 end, slot 2 start, ...) and its time number.
// Turning those calls into an alert a person hears is the implementation's job: one
// sound per burst (the calls of one clock second), and none for a time number of 0,
// which is no time at all.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void beep(int timeIndex, double timeNumber) = 0;
};

}  // namespace vemra
