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
  void watch(const QStringList& sources, std::function<void(const QString&)> changed) override {
    watched.clear();
    for (const QString& s : sources)
      if (!s.isEmpty() && !isCalendarAddress(s)) watched << s;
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
  // Answers the oldest reading of `source` still waiting; false when none waits.
  bool answerFor(const QString& source, const CalendarReading& reading) {
    for (auto it = requests.begin(); it != requests.end(); ++it) {
      if (it->source != source) continue;
      Request request = std::move(*it);
      requests.erase(it);
      request.done(reading);
      return true;
    }
    return false;
  }
  bool answerBytesFor(const QString& source, const QByteArray& bytes) {
    CalendarReading reading;
    reading.status = 200;
    reading.bytes = bytes;
    return answerFor(source, reading);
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
  // A watched file was written: the first, or `source`.
  void change(const QString& source = {}) {
    const QString file = source.isEmpty() && !watched.isEmpty() ? watched.front() : source;
    if (changed_ && watched.contains(file)) changed_(file);
  }

  std::deque<Request> requests;  // waiting for an answer, oldest first
  int readCount = 0;
  QStringList watched;  // the files watched

 private:
  std::function<void(const QString&)> changed_;
};

}  // namespace vemra::test
