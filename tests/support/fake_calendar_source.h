#pragma once

#include "platform/calendar_source.h"

#include <deque>
#include <utility>

namespace vemra::test {

// A calendar source that answers only when the test says so, as a real one answers
// later from the event loop, and tells the watched file's changes on command.
class FakeCalendarSource final : public CalendarSource {
 public:
  struct Request {
    QString source;
    CalendarValidators validators;
    Done done;
  };

  void read(const QString& source, const CalendarValidators& validators, Done done) override {
    requests.push_back({source, validators, std::move(done)});
    ++readCount;
  }
  void watch(const QString& source, std::function<void()> changed) override {
    watched = source;
    changed_ = std::move(changed);
  }

  // Answers the oldest reading still waiting; false when none waits.
  bool answer(const CalendarReading& reading) {
    if (requests.empty()) return false;
    Request request = std::move(requests.front());
    requests.pop_front();
    request.done(reading);
    return true;
  }
  bool answerBytes(const QByteArray& bytes, const QByteArray& etag = {}) {
    CalendarReading reading;
    reading.status = 200;
    reading.bytes = bytes;
    reading.etag = etag;
    return answer(reading);
  }
  bool answerUnchanged() {
    CalendarReading reading;
    reading.status = 304;
    reading.unchanged = true;
    return answer(reading);
  }
  bool answerError(CalendarReadError error, int status = 0) {
    CalendarReading reading;
    reading.error = error;
    reading.status = status;
    return answer(reading);
  }
  // The watched file was written.
  void change() {
    if (changed_) changed_();
  }

  std::deque<Request> requests;  // waiting for an answer, oldest first
  int readCount = 0;
  QString watched;

 private:
  std::function<void()> changed_;
};

}  // namespace vemra::test
