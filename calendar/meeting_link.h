#pragma once

#include "platform/link_opener.h"

#include <QString>
#include <QStringView>
#include <QUrl>

#include <libical/ical.h>

// What a day's event carries beside its record: the texts the record cuts to 15 bytes,
// and the address of its call, for the user to join it in one step.
//
// A meeting link is an address that reaches another machine on the user's action: it is
// never written to a log or printed. Every link found here passes isOpenableLink
// (platform/link_opener.h), which the opener checks again.
namespace vemra {

// Summary and location as kept beside the record: at most this many characters.
inline constexpr int kMaxEventTextLength = 200;

struct EventDetails {
  QString summary;   // the whole SUMMARY; empty when none
  QString location;  // the whole LOCATION; empty when none
  QUrl meetingLink;  // https, a host and no user info; empty when the event has none
  friend bool operator==(const EventDetails&, const EventDetails&) = default;
};

// A text property as the details keep it: line breaks, tabs and other control
// characters as spaces, spaces trimmed at the ends, at most kMaxEventTextLength
// characters (never half of a surrogate pair). nullptr gives an empty text.
QString eventText(const char* utf8);

// Whether `host` (as QUrl gives it) is one of a known meeting service's hosts, or a
// subdomain of one; a host that merely contains one ("evilzoom.us",
// "zoom.us.evil.example") is not.
bool isMeetingHost(QStringView host);

// The first link in a text that a meeting link may be: "https://" (in any case) up to
// whitespace, '<', '>', '"' or a character outside ASCII, less trailing punctuation
// (and a closing bracket that the link does not open), read by QUrl in strict mode.
// Links with user info or without a valid host are passed over, and so is a link
// inside another ("?to=https://..."). Empty when none. `knownHostsOnly` passes over the
// links to other hosts as well.
QUrl linkInText(QStringView text, bool knownHostsOnly);

// The event's meeting link. Looked for, in this order:
//  1. CONFERENCE (RFC 7986): its first link to a known service, else its one https
//     link whatever the host (a conference the event declares is its call);
//  2. the servers' own conference properties (X-GOOGLE-CONFERENCE, ...), known hosts;
//  3. URL, LOCATION, DESCRIPTION: the first link to a known service;
//  4. URL's https link whatever the host. URL is as often the event's own page as its
//     call, so a known service's link in the location or description comes first.
// Only https counts: http, javascript, file, data, tel and the rest never do.
QUrl meetingLinkOf(icalcomponent* event);

// The summary, location and meeting link of one VEVENT (or of an override of one).
EventDetails detailsOf(icalcomponent* event);

}  // namespace vemra
