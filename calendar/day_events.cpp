#include "calendar/day_events.h"

#include "calendar/ical_ptr.h"
#include "core/cell_text.h"
#include "core/cp932.h"
#include "core/record.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace vemra {
namespace {

// Recurrences are expanded from the day's start where libical allows it (a rule
// without COUNT), so a daily meeting since 1970 costs a few steps. A rule with COUNT
// must be walked from its first instance; that walk, and the instances of one day
// (a rule every second gives 86 400), stop after this many steps of one series.
constexpr int kMaxStepsPerRule = 100000;

// One instance of an event that starts on the day, as instants (seconds since the
// epoch). The component gives its summary once the five are chosen.
struct Instance {
  qint64 start = 0;
  qint64 end = 0;
  icalcomponent* event = nullptr;
};

// The day in the caller's zone, as the instants that bound it (a day of a change to
// or from daylight saving time has 23 or 25 hours).
struct DayWindow {
  QDate day;
  QTimeZone zone;
  qint64 start = 0;
  qint64 end = 0;
  bool holds(qint64 t) const { return t >= start && t < end; }
};

// The zone a date-time property is written in: its TZID found among the calendar's
// VTIMEZONEs, else in the system's zone database. No TZID, or one that neither
// knows, gives nullptr: the time is then read as wall-clock time in the caller's
// zone, as calendar programs read a floating time.
icaltimezone* zoneOf(icalproperty* prop, icalcomponent* calendar) {
  icalparameter* param = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
  if (!param) return nullptr;
  const char* tzid = icalparameter_get_tzid(param);
  if (!tzid || !*tzid) return nullptr;
  if (icaltimezone* z = icalcomponent_get_timezone(calendar, tzid)) return z;
  if (icaltimezone* z = icaltimezone_get_builtin_timezone_from_tzid(tzid)) return z;
  return icaltimezone_get_builtin_timezone(tzid);
}

// The time with the zone it is to be read in attached, as libical's recurrence
// iterator and comparisons expect it.
icaltimetype attachZone(icaltimetype t, icaltimezone* zone) {
  if (!icaltime_is_utc(t) && zone) t.zone = zone;
  return t;
}

// The instant of a date-time; nullopt for a date or a time that does not exist.
std::optional<qint64> instantOf(icaltimetype t, const DayWindow& window) {
  if (t.is_date || icaltime_is_null_time(t)) return std::nullopt;
  const QDate date(t.year, t.month, t.day);
  const QTime time(t.hour, t.minute, t.second);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  if (icaltime_is_utc(t)) return QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
  if (t.zone)
    return static_cast<qint64>(icaltime_as_timet_with_zone(t, const_cast<icaltimezone*>(t.zone)));
  return QDateTime(date, time, window.zone).toSecsSinceEpoch();
}

// A date-time property read in its own zone.
std::optional<icaltimetype> timeOf(icalproperty* prop, icaltimetype value,
                                   icalcomponent* calendar) {
  if (value.is_date || icaltime_is_null_time(value)) return std::nullopt;
  return attachZone(value, zoneOf(prop, calendar));
}

// The day's start as a time in the zone `like` is written in (UTC, a zone, or
// floating), from which a recurrence can be walked instead of from its first instance.
icaltimetype dayStartLike(icaltimetype like, const DayWindow& window) {
  if (icaltime_is_utc(like))
    return icaltime_from_timet_with_zone(static_cast<time_t>(window.start), 0,
                                         icaltimezone_get_utc_timezone());
  if (like.zone)
    return icaltime_from_timet_with_zone(static_cast<time_t>(window.start), 0,
                                         const_cast<icaltimezone*>(like.zone));
  icaltimetype t = icaltime_null_time();
  t.year = window.day.year();
  t.month = window.day.month();
  t.day = window.day.day();
  return t;
}

// What one VEVENT without RECURRENCE-ID contributes: its instances on the day, less
// those that EXDATE removes or that an override (RECURRENCE-ID) replaces.
class Series {
 public:
  Series(icalcomponent* event, icalcomponent* calendar, const DayWindow& window)
      : event_(event), calendar_(calendar), window_(window) {}

  // The start and length of the event; false when it has no timed start.
  bool read() {
    icalproperty* dtstart = icalcomponent_get_first_property(event_, ICAL_DTSTART_PROPERTY);
    if (!dtstart) return false;
    const auto start = timeOf(dtstart, icalproperty_get_dtstart(dtstart), calendar_);
    if (!start) return false;
    const auto startInstant = instantOf(*start, window_);
    if (!startInstant) return false;
    start_ = *start;
    startInstant_ = *startInstant;
    length_ = lengthOf(event_, startInstant_);
    return true;
  }

  qint64 startInstant() const { return startInstant_; }
  qint64 length() const { return length_; }

  // The seconds from start to end: DTEND, else DURATION, else none; never negative.
  qint64 lengthOf(icalcomponent* event, qint64 startInstant) const {
    if (icalproperty* dtend = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
      const auto end = timeOf(dtend, icalproperty_get_dtend(dtend), calendar_);
      const auto endInstant = end ? instantOf(*end, window_) : std::nullopt;
      return endInstant ? std::max<qint64>(0, *endInstant - startInstant) : 0;
    }
    if (icalproperty* d = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
      return std::max<qint64>(0, icaldurationtype_as_int(icalproperty_get_duration(d)));
    return 0;
  }

  // The instants of the series that start on the day, each once, before EXDATE and
  // overrides.
  QList<qint64> startsOnDay() const {
    QList<qint64> starts;
    if (window_.holds(startInstant_)) starts.append(startInstant_);
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_RRULE_PROPERTY))
      expandRule(icalproperty_get_rrule(p), starts);
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_RDATE_PROPERTY)) {
      const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
      const icaltimetype value =
          icaltime_is_null_time(rdate.period.start) ? rdate.time : rdate.period.start;
      const auto t = timeOf(p, value, calendar_);
      const auto instant = t ? instantOf(*t, window_) : std::nullopt;
      if (instant && window_.holds(*instant)) starts.append(*instant);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
  }

  // Whether EXDATE removes the instance that starts at `instant`.
  bool excluded(qint64 instant) const {
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype value = icalproperty_get_exdate(p);
      if (value.is_date) {
        // A date removes the instances of that day, as some programs write it.
        const QDate d(value.year, value.month, value.day);
        if (d == QDateTime::fromSecsSinceEpoch(instant, window_.zone).date()) return true;
        continue;
      }
      const auto t = timeOf(p, value, calendar_);
      const auto exInstant = t ? instantOf(*t, window_) : std::nullopt;
      if (exInstant && *exInstant == instant) return true;
    }
    return false;
  }

 private:
  void expandRule(icalrecurrencetype rule, QList<qint64>& starts) const {
    if (rule.freq == ICAL_NO_RECURRENCE) return;
    const ical::Iterator it(icalrecur_iterator_new(rule, start_));
    if (!it) return;
    const icaltimetype from = dayStartLike(start_, window_);
    if (rule.count == 0 && icaltime_compare(from, start_) > 0)
      icalrecur_iterator_set_start(it.get(), from);
    for (int step = 0; step < kMaxStepsPerRule; ++step) {
      const icaltimetype next = icalrecur_iterator_next(it.get());
      if (icaltime_is_null_time(next)) break;
      const auto instant =
          instantOf(attachZone(next, const_cast<icaltimezone*>(start_.zone)), window_);
      if (!instant) continue;
      if (*instant >= window_.end) break;
      if (window_.holds(*instant)) starts.append(*instant);
    }
  }

  icalcomponent* event_;
  icalcomponent* calendar_;
  const DayWindow& window_;
  icaltimetype start_ = icaltime_null_time();
  qint64 startInstant_ = 0;
  qint64 length_ = 0;
};

bool cancelled(icalcomponent* event) {
  return icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
}

QByteArray uidOf(icalcomponent* event) {
  const char* uid = icalcomponent_get_uid(event);
  return uid ? QByteArray(uid) : QByteArray();
}

// The instances of one VCALENDAR that start on the day.
void collect(icalcomponent* calendar, const DayWindow& window, std::vector<Instance>& out) {
  // Overrides by UID: each replaces the instance its RECURRENCE-ID names.
  QHash<QByteArray, QList<qint64>> replaced;
  std::vector<icalcomponent*> masters;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    icalproperty* rid = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
    if (!rid) {
      masters.push_back(e);
      continue;
    }
    const auto t = timeOf(rid, icalproperty_get_recurrenceid(rid), calendar);
    const auto instant = t ? instantOf(*t, window) : std::nullopt;
    if (instant) replaced[uidOf(e)].append(*instant);
    // The override itself is an event of its own, at its own time.
    if (cancelled(e)) continue;
    Series moved(e, calendar, window);
    if (moved.read() && window.holds(moved.startInstant()))
      out.push_back({moved.startInstant(), moved.startInstant() + moved.length(), e});
  }
  for (icalcomponent* e : masters) {
    if (cancelled(e)) continue;
    Series series(e, calendar, window);
    if (!series.read()) continue;
    const QList<qint64> overridden = replaced.value(uidOf(e));
    for (qint64 start : series.startsOnDay()) {
      if (overridden.contains(start) || series.excluded(start)) continue;
      out.push_back({start, start + series.length(), e});
    }
  }
}

// A summary as the record keeps a slot's name: line breaks as spaces, at most 15 bytes
// of code page 932 with "?" for what it cannot hold, without spaces at the ends.
QString slotName(icalcomponent* event) {
  const char* summary = icalcomponent_get_summary(event);
  if (!summary) return {};
  QString text = QString::fromUtf8(summary);
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(u'\n', u' ');
  text.replace(u'\r', u' ');
  return trimSpaces(cp932::decode(cp932::encodeField(text, kCellWidth)));
}

CalendarSlot slotOf(const Instance& instance, const DayWindow& window) {
  CalendarSlot slot;
  slot.name = slotName(instance.event);
  const QTime start = QDateTime::fromSecsSinceEpoch(instance.start, window.zone).time();
  slot.startHour = start.hour();
  slot.startMinute = start.minute();
  if (instance.end >= window.end) {
    slot.endHour = 24;
    slot.endMinute = 0;
  } else {
    const QTime end = QDateTime::fromSecsSinceEpoch(instance.end, window.zone).time();
    slot.endHour = end.hour();
    slot.endMinute = end.minute();
  }
  return slot;
}

}  // namespace

DayEvents eventsOfDay(QByteArrayView ics, QDate day, const QTimeZone& zone) {
  DayEvents result;
  if (ics.size() > kMaxCalendarBytes) {
    result.error = CalendarError::TooLarge;
    return result;
  }
  // libical reads up to a NUL: the copy gives it one.
  const QByteArray text = ics.toByteArray();
  const ical::Component root(icalparser_parse_string(text.constData()));
  std::vector<icalcomponent*> calendars;
  if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
    calendars.push_back(root.get());
  } else if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
         c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
      calendars.push_back(c);
  }
  if (calendars.empty()) {
    result.error = CalendarError::NotACalendar;
    return result;
  }
  if (!day.isValid() || !zone.isValid()) return result;

  const DayWindow window{day, zone, day.startOfDay(zone).toSecsSinceEpoch(),
                         day.addDays(1).startOfDay(zone).toSecsSinceEpoch()};
  std::vector<Instance> instances;
  for (icalcomponent* calendar : calendars) collect(calendar, window, instances);
  std::stable_sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  const size_t shown = std::min<size_t>(instances.size(), kMaxCalendarSlots);
  for (size_t i = 0; i < shown; ++i) result.daySlots.push_back(slotOf(instances[i], window));
  result.leftOut = static_cast<int>(instances.size() - shown);
  return result;
}

}  // namespace vemra
