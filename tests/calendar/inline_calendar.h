#pragma once

#include "calendar/ical_ptr.h"

#include <QByteArray>
#include <QString>

// Calendars written inline in a test, read by libical as the program reads a file.
namespace vemra::test {

// `text` with its line ends made CRLF, as calendar files have them; "\n " continues a
// folded line.
inline QByteArray crlf(const char* text) {
  QByteArray bytes(text);
  bytes.replace("\r\n", "\n");
  bytes.replace("\n", "\r\n");
  return bytes;
}

// A whole calendar (BEGIN:VCALENDAR ... END:VCALENDAR, or several).
inline ical::Component parseCalendar(const char* text) {
  return ical::Component(icalparser_parse_string(crlf(text).constData()));
}

// A calendar of one VEVENT with these property lines.
inline ical::Component calendarOfEvent(const char* properties) {
  const QByteArray text = QByteArray(
                              "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n"
                              "BEGIN:VEVENT\nUID:1\nDTSTART:20240305T090000Z\n") +
                          properties + "\nEND:VEVENT\nEND:VCALENDAR\n";
  return parseCalendar(text.constData());
}

inline icalcomponent* firstEvent(const ical::Component& calendar) {
  return calendar ? icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT)
                  : nullptr;
}

}  // namespace vemra::test
