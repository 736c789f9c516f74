#pragma once

#include "calendar/day_events.h"

#include <QByteArray>
#include <QDate>
#include <QTimeZone>

#include <functional>

// A day's events read from a calendar's bytes without the caller waiting for them:
// the program's parser runs eventsOfDay in a child process that is ended at its budget
// (calendar/process_day_parser.h), so that no rule, however it makes libical search,
// holds the clock.
namespace vemra {

class CalendarDayParser {
 public:
  using Done = std::function<void(const DayEvents&)>;
  virtual ~CalendarDayParser() = default;

  // The events of `day` in `zone`, as eventsOfDay gives them; TooComplex when the parse
  // did not end within its budget or ended without an answer (killed, crashed, an
  // answer that cannot be read). `done` runs once, unless the parser is destroyed
  // first: the program's parser calls it later from the event loop, a parser in the
  // same process (tests) may call it before this returns. Callers handle both.
  virtual void parse(const QByteArray& ics, QDate day, const QTimeZone& zone, Done done) = 0;
};

}  // namespace vemra
