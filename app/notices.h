#pragma once

#include "platform/beeper.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <utility>

// The desktop notice of a time reached. The tick beeps on every tick of a time's zero
// second; this beeper passes each call on to the real one and, for the first call of a
// time on a day, also tells the notifier, so that a person who missed the sound still
// sees that the time has come.
namespace vemra {

class Clock;
class MainWindowModel;
class Notifier;
struct TimeReached;

class NoticeBeeper final : public Beeper {
 public:
  NoticeBeeper(Beeper& beeper, Notifier& notifier, const Clock& clock, MainWindowModel& main);
  void beep(int timeIndex, double timeNumber) override;

 private:
  bool isNoticed(int timeIndex, double timeNumber) const;
  TimeReached reached(int timeIndex) const;

  Beeper& beeper_;
  Notifier& notifier_;
  const Clock& clock_;
  MainWindowModel& main_;
  // The times already told on `day_`, by time index and time number: a time that a
  // new record moves to a later minute of the same day is told again.
  QDate day_;
  QSet<std::pair<int, double>> told_;
};

}  // namespace vemra
