#pragma once

#include <QString>

#include <functional>

namespace vemra {

// A schedule time that has come, or is coming, as a desktop notification tells it.
struct TimeReached {
  int slot = 0;        // 1 to 5
  bool isEnd = false;  // start or end time of the slot
  QString slotName;    // the slot's name cell; may be empty
  QString timeText;    // "9:05"
  // Above 0: told late, this many seconds after the time, because no tick came
  // during its second (the program was stopped, the machine suspended, the clock set
  // forward).
  int secondsLate = 0;
  // Above 0: a reminder this many minutes before the time (a start time only).
  int minutesBefore = 0;
  // Told again, five minutes after the user asked for it.
  bool again = false;
  // Its event has a meeting link that the user may join from the notice: a start
  // time's notice or reminder only.
  bool joinable = false;
  friend bool operator==(const TimeReached&, const TimeReached&) = default;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void notify(const TimeReached& reached) = 0;
  // A notice of its own words: something that went wrong where nobody may be at the
  // desk to answer a box (a followed calendar that could not be read at midnight), or
  // how many times passed while the program could not run. Shows nothing where the
  // notifier has no way to.
  virtual void notifyText(const QString& summary, const QString& body) {
    (void)summary;
    (void)body;
  }
  // Where the notification service lets the user ask for a start time's notice again
  // ("5分後に再通知"), `snooze` is called, on the notifier's thread, with the notice
  // the user asked about. A notifier that offers no such action never calls it.
  virtual void onSnooze(std::function<void(const TimeReached&)> snooze) { (void)snooze; }
  // Likewise "参加" on a joinable notice: `join` is called with the notice whose
  // meeting the user asked to join. Nothing is opened here; the program decides.
  virtual void onJoin(std::function<void(const TimeReached&)> join) { (void)join; }
};

}  // namespace vemra

namespace vemra {

// For a desktop without a notification service: nothing is shown.
class NoNotifier final : public Notifier {
 public:
  void notify(const TimeReached&) override {}
};

}  // namespace vemra
