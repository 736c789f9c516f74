/*
 * Answers without looking at its arguments: a reading gives NotACalendar and no slots, an export
 * gives no bytes, and writing creates no file.
 */
#include "calendar/day_events.h"
#include "calendar/day_export.h"

namespace vemra {

DayEvents eventsOfDay(QByteArrayView, QDate, const QTimeZone&) {
  DayEvents events;
  events.error = CalendarError::NotACalendar;
  return events;
}

QByteArray exportDay(QDate, const std::vector<CalendarSlot>&, const QTimeZone&, const QDateTime&) {
  return {};
}

QString writeCalendarFile(const QString&, const QByteArray&) { return QStringLiteral("not built"); }

}  // namespace vemra
