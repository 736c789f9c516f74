#include "calendar/day_export.h"

#include "calendar/ical_ptr.h"

namespace vemra {
namespace {

const char* const kProductId = "-//Vemra//Vemra " VEMRA_VERSION "//JA";

// The zone's VTIMEZONE from the system's zone database, under the zone's own name
// (libical names its zones with a prefix of its own, which other programs would not
// recognise); nullptr for UTC and for a zone the database does not hold: such days are
// written in UTC.
icaltimezone* exportZone(const QTimeZone& zone) {
  if (zone == QTimeZone::utc() || zone.id() == "UTC" || zone.id() == "Etc/UTC") return nullptr;
  return icaltimezone_get_builtin_timezone(zone.id().constData());
}

icaltimetype dateTimeIn(QDate date, int hour, int minute, icaltimezone* tz, const QTimeZone& zone) {
  if (!tz) {
    // UTC, through Qt's conversion of the wall-clock time in the caller's zone.
    const QDateTime utc = QDateTime(date, QTime(hour, minute), zone).toUTC();
    return icaltime_from_timet_with_zone(static_cast<time_t>(utc.toSecsSinceEpoch()), 0,
                                         icaltimezone_get_utc_timezone());
  }
  icaltimetype t = icaltime_null_time();
  t.year = date.year();
  t.month = date.month();
  t.day = date.day();
  t.hour = hour;
  t.minute = minute;
  t.zone = tz;
  return t;
}

icalproperty* withZone(icalproperty* prop, icaltimezone* tz, const QByteArray& tzid) {
  if (tz) icalproperty_add_parameter(prop, icalparameter_new_tzid(tzid.constData()));
  return prop;
}

bool validTime(int hour, int minute) {
  return (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) || (hour == 24 && minute == 0);
}

}  // namespace

QByteArray exportDay(QDate day, const std::vector<CalendarSlot>& daySlots, const QTimeZone& zone,
                     const QDateTime& stamp) {
  const ical::Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

  icaltimezone* tz = zone.isValid() ? exportZone(zone) : nullptr;
  const QByteArray tzid = zone.id();
  if (tz) {
    icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(tz));
    icalproperty* id = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
    if (id) icalproperty_set_tzid(id, tzid.constData());
    icalcomponent_add_component(calendar.get(), vtimezone);
  }
  const QTimeZone wallZone = zone.isValid() ? zone : QTimeZone::utc();
  const icaltimetype dtstamp = icaltime_from_timet_with_zone(
      static_cast<time_t>(stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());

  for (size_t i = 0; i < daySlots.size(); ++i) {
    const CalendarSlot& slot = daySlots[i];
    if (!validTime(slot.startHour, slot.startMinute) || slot.startHour == 24) continue;
    // A slot that ends at 24:00, or at a time before its start, ends on the next day:
    // a meeting never runs backwards, a night shift runs past midnight.
    const bool endValid = validTime(slot.endHour, slot.endMinute);
    int endHour = endValid ? slot.endHour : slot.startHour;
    const int endMinute = endValid ? slot.endMinute : slot.startMinute;
    QDate endDay = day;
    if (endHour == 24 || endHour * 60 + endMinute < slot.startHour * 60 + slot.startMinute) {
      endDay = day.addDays(1);
      if (endHour == 24) endHour = 0;
    }

    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // The same day and slot give the same UID, so that a calendar program updates the
    // events of a day exported again instead of adding them twice.
    const QByteArray uid = QStringLiteral("%1-%2@vemra")
                               .arg(day.toString(QStringLiteral("yyyyMMdd")))
                               .arg(i + 1)
                               .toUtf8();
    icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
    icalcomponent_add_property(
        event, withZone(icalproperty_new_dtstart(
                            dateTimeIn(day, slot.startHour, slot.startMinute, tz, wallZone)),
                        tz, tzid));
    icalcomponent_add_property(
        event,
        withZone(icalproperty_new_dtend(dateTimeIn(endDay, endHour, endMinute, tz, wallZone)), tz,
                 tzid));
    icalcomponent_add_property(event, icalproperty_new_summary(slot.name.toUtf8().constData()));
    icalcomponent_add_component(calendar.get(), event);
  }
  // libical writes CRLF line ends and folds lines at 75 octets.
  const ical::Text text(icalcomponent_as_ical_string_r(calendar.get()));
  return text ? QByteArray(text.get()) : QByteArray();
}

}  // namespace vemra
