#pragma once

#include "platform/calendar_source.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>

#include <vector>

// A day's timed events read from iCalendar bytes, in the shape the entry dialog's
// slots take them. libical does the reading, the time zones and the recurrences.
//
// libical keeps its error state and its cache of time zones in globals: call these
// functions from one thread only (the UI thread).
namespace vemra {

// One timed event of a day, as a slot holds it.
struct CalendarSlot {
  // SUMMARY: line breaks as spaces, cut to the record's 15 bytes of code page 932,
  // "?" for what it cannot hold; empty when none.
  QString name;
  int startHour = 0, startMinute = 0;
  int endHour = 0, endMinute = 0;  // 24:00 for an event that runs past midnight
  friend bool operator==(const CalendarSlot&, const CalendarSlot&) = default;
};

// Who an event of a slot is, the same in every calendar that holds it: its UID and,
// for an instance of a recurring event, the instance's own start (its RECURRENCE-ID)
// in UTC ("20240305T090000Z"); empty for an event that does not recur. Empty UID: not
// known, never the same as another.
struct EventIdentity {
  QString uid;
  QString recurrenceId;
  friend bool operator==(const EventIdentity&, const EventIdentity&) = default;
};

// The attendees' addresses that a slot keeps of those who declined.
inline constexpr int kMaxDeclinedAddresses = 8;

// What the event of a slot carries beside the record: its texts whole, the address of
// its call, and what tells whether it concerns the user (calendar/event_concern.h).
struct SlotDetails {
  QString summary;    // the whole SUMMARY, as eventText keeps it (meeting_link.h)
  QString location;   // the whole LOCATION, likewise
  QUrl meetingLink;   // as meetingLinkOf finds it: openable (isOpenableLink), or empty
  bool free = false;  // TRANSP:TRANSPARENT
  // The normalised addresses of the attendees who declined, the calendar's owners
  // first, at most kMaxDeclinedAddresses.
  QStringList declinedBy;
  friend bool operator==(const SlotDetails&, const SlotDetails&) = default;
};

struct DayEvents {
  // None, or why the bytes gave no day: NotACalendar, TooLarge, or TooComplex (more
  // work than a day's events may take: refused before it is done, or the parse ended
  // at its budget, calendar/day_parser.h).
  CalendarReadError error = CalendarReadError::None;
  // Every timed event of the day up to kMaxDaySlots, sorted by start, then end. Those
  // who show them take five at a time (kMaxCalendarSlots). (Not `slots`: Qt defines
  // that word as a macro.)
  std::vector<CalendarSlot> daySlots;
  int leftOut = 0;  // timed events of the day beyond kMaxDaySlots
  // One for each of daySlots, in its order; empty where the reader knows none.
  std::vector<SlotDetails> details;
  // One for each of daySlots, in its order; empty where the reader knows none.
  std::vector<EventIdentity> identities;
  // The addresses the calendar tells of its owner (ownerAddresses, event_concern.h), to
  // fill the user's addresses at first.
  QStringList ownerAddresses;
};

// The slots of the entry dialog and the main window.
inline constexpr int kMaxCalendarSlots = 5;
// The timed events a day keeps: a whole day of five-minute meetings. A real day has a
// few dozen at most; more are a rule gone wild (every minute), whose instances would
// only make the child's answer large.
inline constexpr int kMaxDaySlots = 288;

// The timed events whose start, in `zone`, falls on `day`: a DTSTART with TZID (the
// file's VTIMEZONE, else the system's zone database), in UTC, or floating (taken as
// wall-clock time in `zone`); the end from DTEND or DURATION (neither, a DTEND that is
// a date or before the start, or a negative DURATION: the start), cut at 24:00 when it
// falls after the day; RRULE, RDATE, EXDATE and RECURRENCE-ID overrides applied.
// An RDATE of a PERIOD ends at the period's end or after its duration; an RDATE of a
// date adds the series' time of day on that date. An EXDATE of a date removes the
// instances of that date, and a floating EXDATE names the series' wall-clock time,
// both in the series' own zone; one with another TZID removes the instance at the
// instant it names. An UNTIL of a date keeps the whole of that date.
// All-day events (VALUE=DATE) and cancelled ones are left out. Each slot has its
// details (an override's own, for an instance it replaces).
// A TZID that names a Windows zone ("W. Europe Standard Time") without a VTIMEZONE of
// that name is the IANA zone it stands for by default; one that neither the file, the
// system nor that mapping knows is read as wall-clock time too. A local time that the
// zone skips is moved forward by the gap (02:30 is 03:30), one it has twice is the
// first of the two; so is each instance of a recurrence, whose other instances keep
// the rule's time.
// An event whose start cannot be read is left out and the rest are read; a file cut
// short gives the events it holds whole. Bytes that hold no VCALENDAR, or nest
// components deeper than any calendar program does, give NotACalendar; more than
// kMaxCalendarBytes give TooLarge. Recurrences are expanded from the day, with bounded
// work: a file whose rules take more steps in all than a day's events may cost gives
// TooComplex, and a rule of another scale than the Gregorian (RSCALE), which libical
// may search for ever, is not expanded. What one libical call costs is not bounded
// here: the program parses in a child process (day_parser.h).
DayEvents eventsOfDay(QByteArrayView ics, QDate day, const QTimeZone& zone);

}  // namespace vemra
