#pragma once

#include "calendar/day_events.h"

#include <QRegularExpression>

#include <algorithm>

namespace vemra::test {

// A reader's answer of no day, for this reason.
inline DayEvents failedDay(CalendarReadError error) {
  DayEvents none;
  none.error = error;
  return none;
}

// A day reader for tests of what is done with a calendar's day (following it,
// filling the dialog from it), apart from the iCalendar core, which has tests of its
// own: calendars of lines "2024-03-05 9:00-10:00 Name"; anything else is no calendar.
// The day's events, in the file's order, are its slots, up to the core's bound.
inline DayEvents readLineCalendar(QByteArrayView bytes, QDate day) {
  DayEvents events;
  static const QRegularExpression line(
      QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d) (\\d+):(\\d\\d)-(\\d+):(\\d\\d) ?(.*)$"));
  for (const QString& text : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = line.match(text);
    if (!m.hasMatch()) return failedDay(CalendarReadError::NotACalendar);
    if (QDate::fromString(m.captured(1), Qt::ISODate) != day) continue;
    events.daySlots.push_back({m.captured(6), m.captured(2).toInt(), m.captured(3).toInt(),
                               m.captured(4).toInt(), m.captured(5).toInt()});
  }
  const int kept = std::min<int>(static_cast<int>(events.daySlots.size()), kMaxDaySlots);
  events.leftOut = static_cast<int>(events.daySlots.size()) - kept;
  events.daySlots.resize(static_cast<size_t>(kept));
  return events;
}

}  // namespace vemra::test
