#pragma once

#include "calendar/day_events.h"
#include "calendar/day_parser.h"
#include "tests/support/line_calendar.h"

#include <deque>
#include <functional>

namespace vemra::test {

// The iCalendar core in the system's time zone, in the test's own process: a reader
// for the tests that take the day of a real calendar without the program's child.
inline DayEvents readInSystemZone(QByteArrayView ics, QDate day) {
  return eventsOfDay(ics, day, QTimeZone::systemTimeZone());
}

// A day parser in the test's own process: it answers from a reader (the line calendar
// by default), at once, or, once `hold` is set, only when the test says so, as the
// program's child answers later from the event loop.
class FakeDayParser final : public CalendarDayParser {
 public:
  struct Request {
    QByteArray ics;
    QDate day;
    Done done;
  };
  using Reader = std::function<DayEvents(QByteArrayView, QDate)>;

  explicit FakeDayParser(Reader reader = readLineCalendar) : reader_(std::move(reader)) {}
  // Reads with `reader` from now on.
  void readWith(Reader reader) { reader_ = std::move(reader); }

  void parse(const QByteArray& ics, QDate day, const QTimeZone&, Done done) override {
    ++parseCount;
    if (!hold) return done(reader_(ics, day));
    requests.push_back({ics, day, std::move(done)});
  }

  // Answers the oldest parse still waiting, as the reader reads it or with `events`;
  // false when none waits.
  bool answer() {
    if (requests.empty()) return false;
    Request r = std::move(requests.front());
    requests.pop_front();
    r.done(reader_(r.ics, r.day));
    return true;
  }
  bool answer(const DayEvents& events) {
    if (requests.empty()) return false;
    Request r = std::move(requests.front());
    requests.pop_front();
    r.done(events);
    return true;
  }

  bool hold = false;
  std::deque<Request> requests;  // waiting for an answer, oldest first
  int parseCount = 0;

 private:
  Reader reader_;
};

}  // namespace vemra::test
