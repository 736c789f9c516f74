/*
 * Declares two functions: one turns a day's slots into bytes, the other takes bytes and a path.
 */
#pragma once

#include "calendar/day_events.h"

#include <QByteArray>
#include <QDateTime>

namespace vemra {

QByteArray exportDay(QDate day, const std::vector<CalendarSlot>& daySlots, const QTimeZone& zone,
                     const QDateTime& stamp);
QString writeCalendarFile(const QString& path, const QByteArray& bytes);

}  // namespace vemra
