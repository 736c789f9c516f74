#pragma once

#include "app/calendar_list.h"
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

// Following calendars: today's events go into the main window at start-up, at every
// midnight and whenever a calendar changes (a file when it is written, an address
// every 15 minutes), through the same commit as the entry dialog's " OK". Each
// calendar is read on its own; the day shown is the merge of their days, each event
// once, and each reading replaces its calendar's day as a whole: an event gone leaves
// the window, and a day left without timed events shows the clock alone.
// The window is the person's first: once what it shows is no longer the day last
// taken from the calendars (a committed dialog, a record shown from a schedule file),
// the calendars leave it alone. A calendar that cannot be read keeps its last good day
// in the merge and is told once, as a desktop notice, never as a box: nobody may be at
// the desk. The day's events come from a day parser (calendar/day_parser.h), in the
// program a child process, so that neither the reading nor the parse holds the clock.
namespace vemra {

class CalendarPreferences;
class ProgramModel;
class Settings;
struct Moment;

class CalendarFollower final : public CalendarList {
 public:
  // An address is read again this often; an unchanged one costs a 304.
  static constexpr std::chrono::minutes kRefresh{15};

  // `committed` runs after each commit into the window, so the shell can draw it.
  // The day's events come from `parser`, which outlives the follower. The follower
  // hears every tick of `program`, and keeps no timer of its own.
  CalendarFollower(ProgramModel& program, CalendarSource& source, CalendarDayParser& parser,
                   std::function<void()> committed = {});
  ~CalendarFollower() override;
  CalendarFollower(const CalendarFollower&) = delete;
  CalendarFollower& operator=(const CalendarFollower&) = delete;

  // Follows `sources` from now on, instead of any followed before (none: nothing), and
  // reads each at once; the window is the calendars' as long as it shows what it shows
  // now. Not written to the settings: followedCalendars has done that.
  void follow(const QStringList& sources);
  QStringList sources() const;

  // CalendarList. add and remove write the list to the settings.
  std::vector<CalendarState> calendars() const override;
  void add(const QString& source) override;
  void remove(int index) override;
  void readAll() override;
  void onChanged(std::function<void()> changed) override;

  // Whose events concern the user (their addresses, and whether free and declined
  // events are shown), read at each merge and told the calendars' owners; a change
  // takes the day again. Outlives the follower. Without it every event is shown.
  void usePreferences(CalendarPreferences& preferences);

 private:
  struct Followed;
  Followed* find(int id) const;
  Followed* findSource(const QString& source) const;
  Followed& append(const QString& source);
  void watch();
  void remember();
  void read(Followed& f);
  void onReading(int id, const CalendarReading& reading);
  // Parses the calendar's last bytes for `today`, then takes its events; `readingOk`
  // when they come from a good reading, which ends a run of failures.
  void parseDay(Followed& f, QDate today, bool readingOk);
  void took(Followed& f, const DayEvents& events, QDate today, bool readingOk);
  // The reading and its parse are over: a reading asked for meanwhile starts.
  void readingDone(Followed& f);
  // Puts the merge of the calendars' days of `today` into the window while it is
  // still the calendars': of the events that concern the user, the five the window
  // shows at this time of the day (calendar/day_window.h). `draw`: tell the shell
  // (not from the tick, which goes on to count it down and draws).
  void takeMerged(QDate today, bool draw = true);
  void fail(Followed& f, const QString& why);
  void changed();
  // Midnight and an address's next reading are deadlines of the wall clock, checked
  // at the start of each tick with the tick's reading of the clock: a tick comes every
  // second and at once after a resume, and a clock set either way is seen at the next
  // one. A long day's next event comes in here too, for the tick to count down.
  void tick(const Moment& now);
  QStringList shownDay() const;

  ProgramModel& program_;
  CalendarSource& source_service_;
  CalendarDayParser& parser_;
  std::function<void()> committed_;
  std::function<void()> changed_;
  // Gone with the follower: an answer that comes after it finds it expired.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);

  // In the order they were added. Answers find theirs by its id: an answer for a
  // calendar no longer followed is dropped.
  std::vector<std::unique_ptr<Followed>> followed_;
  int lastId_ = 0;
  // What the window showed right after the calendars' day was last put there (or at
  // the start of following): the window is the calendars' while it still shows this.
  QStringList taken_;
  QDate takenDay_;
  std::vector<CalendarSlot> takenSlots_;
  std::vector<SlotDetails> takenDetails_;  // beside takenSlots_
  bool takenAny_ = false;
  // Whether the window still shows the day taken, as of the last tick or take.
  bool ours_ = false;
  // A day of more than five: when the next event takes the place of one that ended.
  std::optional<QTime> nextChange_;
  bool taking_ = false;
  CalendarPreferences* preferences_ = nullptr;
};

// The calendars to follow: `given` (each --calendar) replaces the remembered list, an
// empty one (--calendar "") forgets them all; without it the remembered list, into
// which the one calendar remembered under the older key is carried over once. A
// file's path is made absolute against `directory`, so that it is found again from
// wherever the program starts; a calendar given twice is followed once.
QStringList followedCalendars(Settings& settings, const std::optional<QStringList>& given,
                              const QString& directory);

}  // namespace vemra
