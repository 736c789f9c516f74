#include "calendar/event_concern.h"

#include <QSet>

namespace vemra {
namespace {

// RFC 5321's bound on a forward path, and so on an address.
constexpr int kMaxAddressLength = 254;

QString textOf(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// The normalised addresses an ATTENDEE or ORGANIZER stands for: its value, and its
// EMAIL parameter (RFC 7986), which servers give where the value is no mailto: address.
QStringList addressesOf(icalproperty* person) {
  QStringList found;
  const char* value = icalproperty_isa(person) == ICAL_ATTENDEE_PROPERTY
                          ? icalproperty_get_attendee(person)
                          : icalproperty_get_organizer(person);
  if (QString a = normalAddress(textOf(value)); !a.isEmpty()) found.append(a);
  if (icalparameter* email = icalproperty_get_first_parameter(person, ICAL_EMAIL_PARAMETER))
    if (QString a = normalAddress(textOf(icalparameter_get_email(email)));
        !a.isEmpty() && !found.contains(a))
      found.append(a);
  return found;
}

bool declined(icalproperty* attendee) {
  icalparameter* partstat = icalproperty_get_first_parameter(attendee, ICAL_PARTSTAT_PARAMETER);
  return partstat && icalparameter_get_partstat(partstat) == ICAL_PARTSTAT_DECLINED;
}

bool markedFree(icalcomponent* event) {
  icalproperty* transp = icalcomponent_get_first_property(event, ICAL_TRANSP_PROPERTY);
  if (!transp) return false;
  const icalproperty_transp value = icalproperty_get_transp(transp);
  return value == ICAL_TRANSP_TRANSPARENT || value == ICAL_TRANSP_TRANSPARENTNOCONFLICT;
}

// Adds `address` to `out` unless it is there or `out` is full.
void addOwner(QStringList& out, const QString& address) {
  if (!address.isEmpty() && !out.contains(address) && out.size() < kMaxOwnerAddresses)
    out.append(address);
}

// What one VCALENDAR tells of its owner. A person's calendar says it in three ways:
//  - a server names a person's main calendar after the owner's address (X-WR-CALNAME);
//  - an event nobody was invited to (an ORGANIZER and no ATTENDEE) is the owner's own;
//  - the owner is in every event that has attendees: as organizer of their own
//    meetings, as attendee of the invitations. Servers list an invitation's organizer
//    among its attendees too, so "the organizer is also an attendee" holds for others'
//    invitations as well and tells nothing; instead, the one address that every event
//    with attendees names, once those events come from two organizers or more (all of
//    one person's invitations name that person). Where several addresses are in all of
//    them, which is the owner's is unknown, and none is taken.
// A shared calendar of many people's events has no such address and gives only what
// its X-WR-CALNAME and attendee-less events say.
void ownersOf(icalcomponent* calendar, QStringList& out) {
  for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY)) {
    const char* name = icalproperty_get_x_name(p);
    if (name && qstricmp(name, "X-WR-CALNAME") == 0)
      addOwner(out, normalAddress(textOf(icalproperty_get_x(p))));
  }
  bool anyInvitation = false;
  QSet<QString> inAll;  // the addresses every event with attendees so far names
  QSet<QString> organizers;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    icalproperty* organizer = icalcomponent_get_first_property(e, ICAL_ORGANIZER_PROPERTY);
    const QStringList organizerAddresses = organizer ? addressesOf(organizer) : QStringList();
    if (!icalcomponent_get_first_property(e, ICAL_ATTENDEE_PROPERTY)) {
      for (const QString& a : organizerAddresses) addOwner(out, a);
      continue;
    }
    QSet<QString> named(organizerAddresses.begin(), organizerAddresses.end());
    if (!organizerAddresses.isEmpty()) organizers.insert(organizerAddresses.front());
    if (anyInvitation && inAll.isEmpty()) continue;
    for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_ATTENDEE_PROPERTY); p;
         p = icalcomponent_get_next_property(e, ICAL_ATTENDEE_PROPERTY))
      for (const QString& a : addressesOf(p)) named.insert(a);
    if (anyInvitation)
      inAll.intersect(named);
    else
      inAll = named;
    anyInvitation = true;
  }
  if (organizers.size() >= 2 && inAll.size() == 1) addOwner(out, *inAll.begin());
}

}  // namespace

QString normalAddress(QStringView address) {
  QStringView a = address.trimmed();
  static const QLatin1String kMailto("mailto:");
  if (a.startsWith(kMailto, Qt::CaseInsensitive)) a = a.sliced(kMailto.size()).trimmed();
  if (a.isEmpty() || a.size() > kMaxAddressLength) return {};
  const qsizetype at = a.lastIndexOf(u'@');
  if (at <= 0 || at == a.size() - 1) return {};
  for (QChar c : a)
    if (c.isSpace() || c.category() == QChar::Other_Control || c == u'<' || c == u'>') return {};
  return a.toString().toLower();
}

Concern concernOf(icalcomponent* event, const QStringList& userAddresses) {
  Concern concern;
  if (!event) return concern;
  concern.cancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
  concern.free = markedFree(event);
  QSet<QString> user;
  for (const QString& a : userAddresses)
    if (QString n = normalAddress(a); !n.isEmpty()) user.insert(n);
  if (user.isEmpty()) return concern;
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY);
       p && !concern.declined; p = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
    if (!declined(p)) continue;
    for (const QString& a : addressesOf(p))
      if (user.contains(a)) concern.declined = true;
  }
  return concern;
}

LeftOutBecause leftOutWith(const Concern& concern, const ConcernOptions& options) {
  if (concern.cancelled) return LeftOutBecause::Cancelled;
  if (concern.free && !options.showFree) return LeftOutBecause::Free;
  if (concern.declined && !options.showDeclined) return LeftOutBecause::Declined;
  return LeftOutBecause::None;
}

DayConcern concernOfDay(const DayEvents& day, const QStringList& userAddresses,
                        const ConcernOptions& options) {
  QSet<QString> user;
  for (const QString& a : userAddresses)
    if (QString n = normalAddress(a); !n.isEmpty()) user.insert(n);
  DayConcern concern;
  for (size_t i = 0; i < day.daySlots.size(); ++i) {
    Concern c;
    if (i < day.details.size()) {
      const SlotDetails& d = day.details[i];
      c.free = d.free;
      for (const QString& a : d.declinedBy) c.declined = c.declined || user.contains(a);
    }
    const LeftOutBecause why = leftOutWith(c, options);
    concern.why.push_back(why);
    if (why == LeftOutBecause::None) concern.shown.push_back(static_cast<int>(i));
  }
  return concern;
}

QStringList declinedAddresses(icalcomponent* event, const QStringList& first) {
  QStringList firsts, others;
  if (!event) return firsts;
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
    if (!declined(p)) continue;
    for (const QString& a : addressesOf(p)) {
      QStringList& into = first.contains(a) ? firsts : others;
      if (into.size() < kMaxDeclinedAddresses && !into.contains(a)) into.append(a);
    }
  }
  firsts += others;
  return firsts.mid(0, kMaxDeclinedAddresses);
}

QStringList ownerAddresses(icalcomponent* calendar) {
  QStringList out;
  if (!calendar) return out;
  if (icalcomponent_isa(calendar) == ICAL_XROOT_COMPONENT) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VCALENDAR_COMPONENT);
         c; c = icalcomponent_get_next_component(calendar, ICAL_VCALENDAR_COMPONENT))
      ownersOf(c, out);
  } else if (icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT) {
    ownersOf(calendar, out);
  }
  return out;
}

}  // namespace vemra
