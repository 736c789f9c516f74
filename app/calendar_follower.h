#pragma once

#include "calendar/day_events.h"
#include "calendar/day_parser.h"
#include "platform/calendar_source.h"

#include <QDate>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Following a calendar: today's events go into the main window at start-up, at
// every midnight and whenever the calendar changes (a file when it is written, an
// address every 15 minutes), through the same commit as the entry dialog's " OK".
// The window is the person's first: once what it shows is no longer the day last
// taken from the calendar (a committed dialog, a record shown from a schedule file),
// the calendar leaves it alone. A calendar that cannot be read keeps the day shown
// and is told once, as a desktop notice, never as a box: nobody may be at the desk.
// The day's events come from a day parser (calendar/day_parser.h), in the program a
// child process, so that neither the reading nor the parse holds the clock.
namespace vemra {

class ProgramModel;
class Settings;
struct Moment;

class CalendarFollower {
 public:
  // An address is read again this often; an unchanged one costs a 304.
  static constexpr std::chrono::minutes kRefresh{15};

  // `committed` runs after each commit into the window, so the shell can draw it.
  // The day's events come from `parser`, which outlives the follower. The follower
  // hears every tick of `program`, and keeps no timer of its own.
  CalendarFollower(ProgramModel& program, CalendarSource& source, CalendarDayParser& parser,
                   std::function<void()> committed = {});
  ~CalendarFollower();
  CalendarFollower(const CalendarFollower&) = delete;
  CalendarFollower& operator=(const CalendarFollower&) = delete;

  // Follows `source` from now on (an empty one follows nothing): reads it at once.
  void follow(const QString& source);
  const QString& source() const { return source_; }

 private:
  void read();
  void onReading(const CalendarReading& reading);
  // Parses the last calendar read for `today`, then takes its events; `readingOk`
  // when it comes from a good reading, which ends a run of failures.
  void parseDay(QDate today, bool readingOk);
  // The reading and its parse are over: a reading asked for meanwhile starts.
  void readingDone();
  // Puts `today`'s events into the window when it is still the calendar's; false
  // (told) when the bytes are no calendar or too complex.
  bool take(const DayEvents& events, QDate today);
  void fail(const QString& why);
  // Midnight and an address's next reading are deadlines of the wall clock, checked
  // at each tick with the tick's reading of the clock: a tick comes every second and
  // at once after a resume, and a clock set either way is seen at the next one.
  void tick(const Moment& now);
  qint64 nowMs() const;
  QStringList shownDay() const;

  ProgramModel& program_;
  CalendarSource& source_service_;
  CalendarDayParser& parser_;
  std::function<void()> committed_;
  // Gone with the follower: an answer that comes after it finds it expired.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);

  QString source_;
  // Bumped by every follow(): an answer for an earlier source is dropped.
  int generation_ = 0;
  bool reading_ = false;    // a reading, or the parse of what it read, is under way
  bool readAgain_ = false;  // asked to read while a reading ran
  CalendarValidators validators_;
  QByteArray bytes_;  // the last calendar read whole
  // The last parse and what it gave: the same bytes give the same day, so an answer
  // that says nothing changed, a file saved unchanged or a calendar refused before
  // costs no parse again on the same day.
  struct Parsed {
    QByteArray bytes;
    QDate day;
    DayEvents events;
  };
  std::optional<Parsed> parsed_;
  // What the window showed right after the calendar's day was last put there (or at
  // the start of following): the window is the calendar's while it still shows this.
  QStringList taken_;
  QDate takenDay_;
  std::vector<CalendarSlot> takenSlots_;
  bool takenAny_ = false;
  QDate readDay_;             // the day of the last reading
  qint64 nextRefreshMs_ = 0;  // addresses only
  bool failureTold_ = false;
};

// The calendar to follow: `given` (from --calendar) is remembered, an empty one
// forgets; without it the remembered one. A file's path is made absolute against
// `directory`, so that it is found again from wherever the program starts.
QString followedCalendar(Settings& settings, const std::optional<QString>& given,
                         const QString& directory);

}  // namespace vemra
