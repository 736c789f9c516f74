#pragma once

#include <QString>

namespace vemra {

// A schedule time that has just been reached, as a desktop notification tells it.
struct TimeReached {
  int slot = 0;        // 1 to 5
  bool isEnd = false;  // start or end time of the slot
  QString slotName;    // the slot's name cell; may be empty
  QString timeText;    // "9:05"
  friend bool operator==(const TimeReached&, const TimeReached&) = default;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void notify(const TimeReached& reached) = 0;
  // A notice of something that went wrong where nobody may be at the desk to answer
  // a box (a followed calendar that could not be read at midnight). Shows nothing
  // where the notifier has no way to.
  virtual void notifyText(const QString& summary, const QString& body) {
    (void)summary;
    (void)body;
  }
};

}  // namespace vemra

namespace vemra {

// For a desktop without a notification service: nothing is shown.
class NoNotifier final : public Notifier {
 public:
  void notify(const TimeReached&) override {}
};

}  // namespace vemra
