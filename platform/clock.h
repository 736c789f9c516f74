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
