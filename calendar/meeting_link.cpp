#include "calendar/meeting_link.h"

#include <QStringList>

#include <iterator>

namespace vemra {
namespace {

// The hosts of the meeting services whose links are taken from any text of an event.
// Each stands for itself and its subdomains ("us02web.zoom.us", "acme.webex.com").
constexpr const char* kMeetingHosts[] = {
    "zoom.us",              // Zoom
    "zoomgov.com",          // Zoom for Government
    "meet.google.com",      // Google Meet
    "teams.microsoft.com",  // Microsoft Teams
    "teams.live.com",       // Microsoft Teams (personal)
    "webex.com",            // Webex
    "meet.jit.si",          // Jitsi Meet
    "whereby.com",          // Whereby
    "gotomeeting.com",      // GoTo Meeting
    "meet.goto.com",        // GoTo Meeting
    "chime.aws",            // Amazon Chime
};

// The properties in which calendar servers write the event's call, beside RFC 7986's
// CONFERENCE: Google's export, and Outlook's for Teams and Skype meetings.
constexpr const char* kConferenceProperties[] = {
    "X-GOOGLE-CONFERENCE",
    "X-MICROSOFT-SKYPETEAMSMEETINGURL",
    "X-MICROSOFT-ONLINEMEETINGCONFLINK",
    "X-MICROSOFT-ONLINEMEETINGEXTERNALLINK",
};

// The longest link taken: meeting links are far shorter, and a longer one is no call.
constexpr int kMaxLinkLength = 2048;

// Characters that end a link in running text, beside whitespace and what is not ASCII.
bool endsLink(QChar c) {
  return c.isSpace() || c.unicode() < 0x21 || c.unicode() > 0x7e || c == u'<' || c == u'>' ||
         c == u'"';
}

// Punctuation a sentence puts after a link rather than a link's own last character.
bool trailingPunctuation(QChar c) { return QStringView(u".,;:!?'*").contains(c); }

// A link QUrl reads in strict mode, https, with a host and without user info; empty
// otherwise.
QUrl httpsLink(QStringView text) {
  if (text.size() > kMaxLinkLength) return {};
  const QUrl url(text.toString(), QUrl::StrictMode);
  return isOpenableLink(url) ? url : QUrl();
}

// The run of link characters in a text from `start` (at "https://") on.
QStringView runAt(QStringView text, qsizetype start) {
  qsizetype end = start;
  while (end < text.size() && !endsLink(text[end])) ++end;
  return text.sliced(start, end - start);
}

// The link a run of link characters holds: the run less what a sentence puts after a
// link.
QStringView linkOfRun(QStringView run) {
  QStringView link = run;
  for (;;) {
    if (link.isEmpty()) break;
    const QChar last = link.back();
    if (trailingPunctuation(last)) {
      link.chop(1);
      continue;
    }
    // A closing bracket ends the link only when the link has no opening one for it:
    // "(https://zoom.us/j/1)" against "https://example.org/a_(b)".
    static constexpr struct {
      char16_t open, close;
    } kBrackets[] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}};
    bool cut = false;
    for (const auto& b : kBrackets)
      if (last == b.close && link.count(QChar(b.open)) < link.count(QChar(b.close))) cut = true;
    if (!cut) break;
    link.chop(1);
  }
  return link;
}

QString textOf(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// The values of the event's CONFERENCE properties.
QStringList conferences(icalcomponent* event) {
  QStringList values;
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CONFERENCE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_CONFERENCE_PROPERTY))
    values.append(textOf(icalproperty_get_conference(p)));
  return values;
}

bool isConferenceProperty(const char* name) {
  if (!name) return false;
  for (const char* known : kConferenceProperties)
    if (qstricmp(name, known) == 0) return true;
  return false;
}

// A URI value (CONFERENCE, URL): the whole value is the link, as its type says.
QUrl uriLink(const QString& value, bool knownHostsOnly) {
  const QUrl url = httpsLink(value.trimmed());
  if (url.isEmpty() || (knownHostsOnly && !isMeetingHost(url.host()))) return {};
  return url;
}

}  // namespace

QString eventText(const char* utf8) {
  QString text = textOf(utf8);
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      c = u' ';
  text = text.trimmed();
  if (text.size() > kMaxEventTextLength) {
    qsizetype keep = kMaxEventTextLength;
    if (text[keep - 1].isHighSurrogate()) --keep;
    text.truncate(keep);
    text = text.trimmed();
  }
  return text;
}

bool isMeetingHost(QStringView host) {
  for (const char* known : kMeetingHosts) {
    const QLatin1String name(known);
    if (host.compare(name, Qt::CaseInsensitive) == 0) return true;
    if (host.size() > name.size() + 1 && host[host.size() - name.size() - 1] == u'.' &&
        host.right(name.size()).compare(name, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

QUrl linkInText(QStringView text, bool knownHostsOnly) {
  static const QLatin1String kScheme("https://");
  qsizetype at = text.indexOf(kScheme, 0, Qt::CaseInsensitive);
  while (at >= 0) {
    // "xhttps://" is no link of its own.
    if (at > 0 && text[at - 1].isLetterOrNumber()) {
      at = text.indexOf(kScheme, at + 1, Qt::CaseInsensitive);
      continue;
    }
    const QStringView run = runAt(text, at);
    const QUrl url = httpsLink(linkOfRun(run));
    if (!url.isEmpty() && (!knownHostsOnly || isMeetingHost(url.host()))) return url;
    // The search goes on after the run: a link inside another one ("?to=https://...")
    // is that link's part, not a link of the text; and so each character of a long
    // text is looked at once.
    at = text.indexOf(kScheme, at + run.size(), Qt::CaseInsensitive);
  }
  return {};
}

QUrl meetingLinkOf(icalcomponent* event) {
  if (!event) return {};
  const QStringList declared = conferences(event);
  for (const QString& value : declared)
    if (QUrl url = uriLink(value, true); !url.isEmpty()) return url;
  QList<QUrl> anyHost;
  for (const QString& value : declared)
    if (QUrl url = uriLink(value, false); !url.isEmpty() && !anyHost.contains(url))
      anyHost.append(url);
  // Several calls of unknown hosts: which one is meant is not for the program to guess.
  if (anyHost.size() == 1) return anyHost.front();

  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
    if (!isConferenceProperty(icalproperty_get_x_name(p))) continue;
    if (QUrl url = linkInText(textOf(icalproperty_get_x(p)), true); !url.isEmpty()) return url;
  }

  icalproperty* urlProperty = icalcomponent_get_first_property(event, ICAL_URL_PROPERTY);
  const QString url = urlProperty ? textOf(icalproperty_get_url(urlProperty)) : QString();
  if (QUrl link = uriLink(url, true); !link.isEmpty()) return link;
  for (const char* text : {icalcomponent_get_location(event), icalcomponent_get_description(event)})
    if (QUrl link = linkInText(textOf(text), true); !link.isEmpty()) return link;
  return uriLink(url, false);
}

EventDetails detailsOf(icalcomponent* event) {
  if (!event) return {};
  return {eventText(icalcomponent_get_summary(event)), eventText(icalcomponent_get_location(event)),
          meetingLinkOf(event)};
}

}  // namespace vemra
