#pragma once

#include "calendar/day_events.h"

#include <QString>
#include <QStringList>

#include <libical/ical.h>

#include <vector>

// Which of a calendar's events concern the user: those they declined, those marked free
// and cancelled ones take no slot and never ring.
namespace vemra {

// Why an event is left out of the day, or None when it concerns the user.
enum class LeftOutBecause {
  None,
  Cancelled,  // STATUS:CANCELLED
  Free,       // TRANSP:TRANSPARENT: free time, a colleague's holiday on a shared calendar
  Declined,   // one of the user's addresses is an ATTENDEE with PARTSTAT=DECLINED
};

// The two choices of the calendar settings that bring left-out events back. Cancelled
// events never come back.
struct ConcernOptions {
  bool showFree = false;      // "空き時間の予定も表示"
  bool showDeclined = false;  // "辞退した予定も表示"
  friend bool operator==(const ConcernOptions&, const ConcernOptions&) = default;
};

// An address as addresses are compared: without a "mailto:" scheme (in any case),
// trimmed and in lower case; empty for what is no e-mail address (no "@", a space in
// it, longer than an address may be).
QString normalAddress(QStringView address);

// What of the event (a VEVENT, or an override of one instance) may leave it out, for a
// user of these addresses (e-mail addresses, with or without "mailto:"). An ATTENDEE is
// the user's when its value, or its EMAIL parameter, is one of them. Tentative,
// accepted and unanswered invitations, events without attendees and those the user is
// not invited to have nothing that leaves them out.
struct Concern {
  bool cancelled = false;
  bool free = false;
  bool declined = false;
  friend bool operator==(const Concern&, const Concern&) = default;
};
Concern concernOf(icalcomponent* event, const QStringList& userAddresses);

// Why an event is left out with these options: the first of cancelled, free and
// declined that the options do not bring back; None when it is shown.
LeftOutBecause leftOutWith(const Concern& concern, const ConcernOptions& options);

// The distinct normalised addresses of the event's attendees who declined (an
// ATTENDEE's value and its EMAIL parameter), those among `first` (normalised: the
// calendar's owners) before the others, at most kMaxDeclinedAddresses: an invitation
// of hundreds keeps the ones that may be the user's.
QStringList declinedAddresses(icalcomponent* event, const QStringList& first);

// Which of a day's slots concern the user, as the details beside them tell: those the
// user declined and those marked free are left out unless their option brings them
// back (cancelled events never reach a day). A slot without details is shown.
struct DayConcern {
  std::vector<int> shown;           // indices into the day's slots, in its order
  std::vector<LeftOutBecause> why;  // for each slot; None for the shown ones
  friend bool operator==(const DayConcern&, const DayConcern&) = default;
};
DayConcern concernOfDay(const DayEvents& day, const QStringList& userAddresses,
                        const ConcernOptions& options);

// The owner addresses a calendar tells of itself, to fill the user's addresses at
// first. At most this many, each once.
inline constexpr int kMaxOwnerAddresses = 8;

// The distinct owner addresses of a VCALENDAR (or of each VCALENDAR under an XROOT), in
// the order found, normalised (normalAddress). See the .cpp for what counts.
QStringList ownerAddresses(icalcomponent* calendar);

}  // namespace vemra
