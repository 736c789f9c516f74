#pragma once

#include <QtGlobal>

#include <limits>

namespace vemra {

// Which beep calls may start the alert sound: the first of each clock second (the
// tick beeps on every tick of a time's zero second, once for each time at zero) and
// none for a time number of 0, which is no time at all. Runs on the caller's thread
// and holds nothing but the last second admitted.
class AlertGate {
 public:
  bool admit(qint64 second, double timeNumber);

 private:
  qint64 lastSecond_ = std::numeric_limits<qint64>::min();
};

}  // namespace vemra
