#pragma once

#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/notifier.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QUrl>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The alerts of the times: the desktop notices, the late alerts, the reminders and
// the snoozed notices.
//
// The tick beeps on every tick of a time's zero second; this beeper passes each call
// on to the real one and, for the first call of a time on a day, also tells the
// notifier, so that a person who missed the sound still sees that the time has come.
//
// A tick that does not come during a time's zero second (the program was stopped or
// busy, the machine suspended, the clock set forward) beeps for nothing. After each
// tick the alerts look at what passed since the previous one: a time whose second
// fell between the two ticks gets one sound for all such times of the tick and a
// notice each that says how late it is; a time more than 15 minutes past gets none,
// and one notice says how many such times passed. None after the clock moved back,
// none for the previous day's times, and none for a time whose ahead flag was "0"
// before the tick (a load or a commit turned it, or it had passed).
//
// A start time's notice or reminder of an event with a meeting link can be joined
// from the notice; the link is opened only then, on the user's action.
namespace vemra {

class LinkOpener;
class MainWindowModel;
class Settings;

class NoticeBeeper final : public Beeper {
 public:
  // How long after a time a late alert is still given.
  static constexpr int kLateLimitSeconds = 15 * 60;
  // How long after the user asks a start time's notice is given again.
  static constexpr int kSnoozeSeconds = 5 * 60;
  // Snoozes waiting at once, at most: one for each of the ten times. A time snoozed
  // again moves its snooze on rather than adding one, so that a notice clicked many
  // times comes again once.
  static constexpr std::size_t kMostSnoozes = 10;
  // The choices of reminder, in minutes before a start time; 0 is none.
  static constexpr std::array<int, 4> kReminderChoices{0, 1, 5, 10};

  // The choices of the notices menu are read from `settings` and written back there.
  // Meeting links are opened through `links`.
  NoticeBeeper(Beeper& beeper, Notifier& notifier, const Clock& clock, MainWindowModel& main,
               Settings& settings, LinkOpener& links);
  void beep(int timeIndex, double timeNumber) override;

  // Around each tick, with the moment it works from: the ahead flags as they stand
  // before it, then what it passed. The beeps of the tick are told on that moment's
  // day, not on a second reading of the clock that may fall on the next day.
  void beforeTick(const Moment& now);
  void afterTick(const Moment& now);

  // "時刻の通知": the notices of times reached and late; off, only the sound is given.
  bool timesNoticed() const { return timesNoticed_; }
  void setTimesNoticed(bool on);
  // Minutes before each start time for a reminder; 0 for none.
  int reminderMinutes() const { return reminderMinutes_; }
  void setReminderMinutes(int minutes);

  // The meeting link of the event now in a slot (1 to 5), or an empty link for none.
  // Asked as a notice is given, to offer joining, and again when the user joins, so
  // that the link opened is the one of the event as it is then. None is given until
  // a day's source knows its events' links.
  using MeetingLinks = std::function<QUrl(int slot)>;
  void setMeetingLinks(MeetingLinks links) { meetingLinks_ = std::move(links); }

 private:
  struct Snooze {
    TimeReached notice;
    int timeIndex;
    double timeNumber;
    QDate day;
    int dueSecond;  // of `day`
  };

  bool isNoticed(int timeIndex, double timeNumber) const;
  TimeReached reached(int timeIndex) const;
  double timeNumber(int timeIndex) const;
  // The second of the day of a time's cells; the tick's own reading of them.
  int secondOfDay(int timeIndex, QTime now) const;
  struct Told;
  // What was told on `day`: a day the clock is set back to keeps its own, so that the
  // latest day's are there when the clock comes back.
  Told& toldOn(QDate day);
  void snooze(const TimeReached& notice);
  // The time index that shows a snooze's event at its time now, or -1.
  int shownAt(const Snooze& s) const;
  void giveDueSnoozes(const Moment& now);
  QString timeText(int timeIndex) const;
  bool isJoinable(int slot) const;
  void join(const TimeReached& notice);

  Beeper& beeper_;
  Notifier& notifier_;
  const Clock& clock_;
  MainWindowModel& main_;
  Settings& settings_;
  LinkOpener& links_;
  MeetingLinks meetingLinks_;
  bool timesNoticed_ = true;
  int reminderMinutes_ = 0;
  // The times already told on a day, by time index and time number: a time that a
  // new record moves to a later minute of the same day is told again. Reminders
  // likewise.
  struct Told {
    QDate day;
    QSet<std::pair<int, double>> times;
    QSet<std::pair<int, double>> reminders;
  };
  // The latest day the clock has shown, and an earlier one it was set back to.
  Told latest_;
  Told earlier_;
  std::optional<Moment> previous_;
  std::optional<Moment> tick_;  // the moment of the tick under way
  std::array<bool, 10> aheadBefore_{};
  std::vector<Snooze> snoozes_;
};

}  // namespace vemra
