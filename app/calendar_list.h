#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

// The calendars followed, as the calendars dialog and the calendar menu see them and
// change them. The follower is the one list; the dialog and the menu read its state
// and ask it to add, remove and read again.
namespace vemra {

struct CalendarState {
  enum class Kind {
    Waiting,  // added, or the program started: no reading has ended yet
    Read,     // the last reading was good
    Failed,   // the last reading failed: see `failure`
  };
  QString source;  // as followed: an absolute path, a file:// address or an address
  Kind kind = Kind::Waiting;
  QDateTime readAt;     // the end of the last good reading, local time (invalid: none)
  int eventsToday = 0;  // today's timed events that the last good reading gave
  QString failure;      // why the last reading failed, as the notice says it
  QDateTime failingSince;  // the first failure of the present run of failures
  friend bool operator==(const CalendarState&, const CalendarState&) = default;
};

class CalendarList {
 public:
  virtual ~CalendarList() = default;

  // In the order they were added.
  virtual std::vector<CalendarState> calendars() const = 0;
  // Follows one more calendar (a file path, made absolute by the caller, or an address
  // that isReadableAddress accepts) and reads it at once; one already followed is not
  // added twice. Remembered in the settings.
  virtual void add(const QString& source) = 0;
  // Stops following the calendar at `index`; its events leave the day at once.
  virtual void remove(int index) = 0;
  // Reads every calendar again now.
  virtual void readAll() = 0;
  // Runs, from the event loop or inside the calls above, whenever calendars() changes.
  // One listener; a new call replaces it.
  virtual void onChanged(std::function<void()> changed) = 0;
};

}  // namespace vemra
