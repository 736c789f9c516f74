#pragma once

// A stand-in for the iCalendar core's interface while it is being built beside this
// work: the same declarations, and an eventsOfDay that reads nothing. Used only when
// the tree has no calendar/ folder.
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTimeZone>

#include <vector>

namespace vemra {

struct CalendarSlot {
  QString name;
  int startHour = 0, startMinute = 0;
  int endHour = 0, endMinute = 0;
  friend bool operator==(const CalendarSlot&, const CalendarSlot&) = default;
};
enum class CalendarError { None, NotACalendar, TooLarge };
struct DayEvents {
  CalendarError error = CalendarError::None;
  std::vector<CalendarSlot> daySlots;
  int leftOut = 0;
};
inline constexpr qsizetype kMaxCalendarBytes = 20 * 1024 * 1024;
DayEvents eventsOfDay(QByteArrayView ics, QDate day, const QTimeZone& zone);

}  // namespace vemra
