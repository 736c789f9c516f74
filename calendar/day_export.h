#pragma once

#include "calendar/day_events.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <vector>

// A typed day given back to calendar programs as an iCalendar file.
namespace vemra {

// A day's slots as an iCalendar file: VERSION:2.0, Vemra's PRODID, one VEVENT a slot
// with a stable UID (same day and slot → same UID, so importing the same day again
// updates the events instead of doubling them), DTSTAMP = stamp, DTSTART/DTEND with
// zone's TZID and its VTIMEZONE (UTC times where the zone database has no such zone),
// SUMMARY; CRLF, folded at 75 octets, UTF-8. A slot ending at 24:00 ends at the next
// day's midnight.
QByteArray exportDay(QDate day, const std::vector<CalendarSlot>& daySlots, const QTimeZone& zone,
                     const QDateTime& stamp);

}  // namespace vemra
