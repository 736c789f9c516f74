#include "calendar/day_events.h"

#include "calendar/event_concern.h"
#include "calendar/ical_ptr.h"
#include "calendar/meeting_link.h"
#include "core/cell_text.h"
#include "core/cp932.h"
#include "core/record.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vemra {
namespace {

// Recurrences are expanded from the day's start where libical allows it (a rule
// without COUNT), so a daily meeting since 1970 costs a few steps. A rule with COUNT
// must be walked from its first instance: one whose walk would take more steps than
// this is left out, and the instances of one day (a rule every second gives 86 400)
// stop after this many.
constexpr int kMaxStepsPerRule = 100000;
// All the steps of all the rules of a file: more than this (more than five rules every
// second of the day) and the day is too complex to be read at all, rather than partly.
constexpr qint64 kMaxStepsPerFile = 500000;

// The work a file has cost so far.
struct Work {
  qint64 steps = 0;
  bool exceeded() const { return steps > kMaxStepsPerFile; }
  // Counts a step; false once the file's budget is spent.
  bool step() { return ++steps <= kMaxStepsPerFile; }
};

// libical 3.0 walks a rule of another calendar scale (RSCALE=CHINESE, HEBREW, ...)
// through ICU, and its search for an instance that does not exist (the second day of
// a one-day set) runs to a year the calendar never reaches: it never returns. Only the
// Gregorian scale, the one calendar programs write, is expanded.
bool gregorian(const icalrecurrencetype& rule) {
  return !rule.rscale || !*rule.rscale || qstricmp(rule.rscale, "GREGORIAN") == 0;
}

// One instance of an event that starts on the day, as instants (seconds since the
// epoch). The component gives its summary once the day's are chosen.
struct Instance {
  qint64 start = 0;
  qint64 end = 0;
  icalcomponent* event = nullptr;
  std::optional<qint64> recurrence;  // the instance's RECURRENCE-ID, for one of a series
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
  if (icaltimezone* z = icaltimezone_get_builtin_timezone(tzid)) return z;
  // Windows programs name zones by their own ids ("W. Europe Standard Time"), often
  // without a VTIMEZONE: the zone that id stands for by default.
  const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(QByteArray(tzid));
  return iana.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(iana.constData());
}

// The time with the zone it is to be read in attached, as libical's recurrence
// iterator and comparisons expect it.
icaltimetype attachZone(icaltimetype t, icaltimezone* zone) {
  if (!icaltime_is_utc(t) && zone) t.zone = zone;
  return t;
}

// The instant a local time stands for in a zone whose offset from UTC at an instant
// `offsetAt` gives. A time that the zone skips (the hour of a change to daylight saving
// time) is moved forward by the length of the gap; a time that it has twice (the hour
// of the change back) is its first occurrence: both the earlier offset's reading.
template <typename OffsetAt>
qint64 instantOfLocal(qint64 local, OffsetAt offsetAt) {
  // The offsets a day either side: a zone changes at most once within them.
  const int before = offsetAt(local - 86400);
  const int after = offsetAt(local + 86400);
  const qint64 earlier = local - before;
  const qint64 later = local - after;
  const bool earlierHolds = offsetAt(earlier) == before;
  const bool laterHolds = offsetAt(later) == after;
  if (earlierHolds && laterHolds) return std::min(earlier, later);
  if (laterHolds) return later;
  return earlier;
}

// The instant of a date-time; nullopt for a date or a time that does not exist.
std::optional<qint64> instantOf(icaltimetype t, const DayWindow& window) {
  if (t.is_date || icaltime_is_null_time(t)) return std::nullopt;
  const QDate date(t.year, t.month, t.day);
  const QTime time(t.hour, t.minute, t.second);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const qint64 local = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
  if (icaltime_is_utc(t)) return local;
  // Neither libical (which reads a skipped time with the later offset, an hour early)
  // nor Qt reads a local time at a change as the standard says: both are read here.
  if (t.zone) {
    auto* zone = const_cast<icaltimezone*>(t.zone);
    return instantOfLocal(local, [zone](qint64 instant) {
      icaltimetype utc = icaltime_from_timet_with_zone(static_cast<time_t>(instant), 0,
                                                       icaltimezone_get_utc_timezone());
      int daylight = 0;
      return icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &daylight);
    });
  }
  return instantOfLocal(local, [&window](qint64 instant) {
    return window.zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
  });
}

// A date-time property read in its own zone.
std::optional<icaltimetype> timeOf(icalproperty* prop, icaltimetype value,
                                   icalcomponent* calendar) {
  if (value.is_date || icaltime_is_null_time(value)) return std::nullopt;
  return attachZone(value, zoneOf(prop, calendar));
}

// The day's start (or end) as a time in the zone `like` is written in (UTC, a zone, or
// floating), from which a recurrence can be walked instead of from its first instance.
icaltimetype dayBoundLike(icaltimetype like, const DayWindow& window, bool end = false) {
  const qint64 instant = end ? window.end : window.start;
  if (icaltime_is_utc(like))
    return icaltime_from_timet_with_zone(static_cast<time_t>(instant), 0,
                                         icaltimezone_get_utc_timezone());
  if (like.zone)
    return icaltime_from_timet_with_zone(static_cast<time_t>(instant), 0,
                                         const_cast<icaltimezone*>(like.zone));
  const QDate day = end ? window.day.addDays(1) : window.day;
  icaltimetype t = icaltime_null_time();
  t.year = day.year();
  t.month = day.month();
  t.day = day.day();
  return t;
}

// The seconds of one step of a rule's frequency, as near as a walk needs to know.
qint64 stepSeconds(icalrecurrencetype_frequency freq) {
  switch (freq) {
    case ICAL_SECONDLY_RECURRENCE:
      return 1;
    case ICAL_MINUTELY_RECURRENCE:
      return 60;
    case ICAL_HOURLY_RECURRENCE:
      return 3600;
    case ICAL_DAILY_RECURRENCE:
      return 86400;
    case ICAL_WEEKLY_RECURRENCE:
      return 7 * 86400;
    case ICAL_MONTHLY_RECURRENCE:
      return 28 * 86400;
    default:
      return 365 * 86400;
  }
}

// What one VEVENT without RECURRENCE-ID contributes: its instances on the day, less
// those that EXDATE removes or that an override (RECURRENCE-ID) replaces.
class Series {
 public:
  Series(icalcomponent* event, icalcomponent* calendar, const DayWindow& window, Work& work)
      : event_(event), calendar_(calendar), window_(window), work_(work) {}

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

  // The instants of the series that start on the day, each once, in order, before
  // EXDATE and overrides. Each lasts as long as the event, but for an RDATE of a period,
  // whose own end or length is that instance's, as the standard says: those few are
  // put in `periodLengths`.
  QList<qint64> startsOnDay(QHash<qint64, qint64>& periodLengths) const {
    QList<qint64> starts;
    if (window_.holds(startInstant_)) starts.append(startInstant_);
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_RRULE_PROPERTY))
      expandRule(icalproperty_get_rrule(p), starts);
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_RDATE_PROPERTY)) {
      if (const auto start = rdateStart(p, periodLengths)) starts.append(*start);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
  }

  // The steps its rules more often than daily will take on the day, at most: their
  // instances of a whole day (86 400 for every second), or of the walk from the first
  // instance for one with COUNT. Cheap, so that a file of many such rules is refused
  // before any of them is walked.
  qint64 subDailySteps() const {
    qint64 steps = 0;
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype rule = icalproperty_get_rrule(p);
      if (!subDaily(rule) || !gregorian(rule)) continue;
      const qint64 unit = stepSeconds(rule.freq) * std::max<qint64>(1, rule.interval);
      if (rule.count != 0) {
        // Left out unless walked within its own bound (expandRule).
        if (limitsDays(rule)) continue;
        const qint64 span =
            icaltime_as_timet(dayBoundLike(start_, window_, true)) - icaltime_as_timet(start_);
        if (span / unit <= kMaxStepsPerRule) steps += std::max<qint64>(0, span / unit);
        continue;
      }
      if (limitsDays(rule)) {
        bool held = false;
        for (QDate date : localDates()) held = held || holdsDay(rule, date);
        if (!held) continue;
      }
      steps += 86400 / unit + 1;
    }
    return steps;
  }

  // Whether EXDATE removes the instance that starts at `instant`. The EXDATEs are
  // read once, so that a thousand of them on a rule of many instances cost a lookup.
  bool excluded(qint64 instant) {
    if (!exdatesRead_) readExdates();
    if (excludedInstants_.contains(instant)) return true;
    return !excludedDates_.isEmpty() && excludedDates_.contains(seriesDateOf(instant));
  }

 private:
  void readExdates() {
    exdatesRead_ = true;
    for (icalproperty* p = icalcomponent_get_first_property(event_, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event_, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype value = icalproperty_get_exdate(p);
      if (value.is_date) {
        // A date removes the instances of that day, as some programs write it.
        excludedDates_.insert(QDate(value.year, value.month, value.day));
        continue;
      }
      auto t = timeOf(p, value, calendar_);
      // An EXDATE names an instance of the series: a floating one in a series with a
      // zone means the series' own wall clock, not the viewer's.
      if (t && !icaltime_is_utc(*t) && !t->zone) t->zone = start_.zone;
      const auto exInstant = t ? instantOf(*t, window_) : std::nullopt;
      if (exInstant) excludedInstants_.insert(*exInstant);
    }
  }

  // The start of one RDATE's instance, if it is on the day. libical gives the value as
  // written; a period's end and what a date means for a timed series are read here.
  std::optional<qint64> rdateStart(icalproperty* p, QHash<qint64, qint64>& periodLengths) const {
    const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
    const icalperiodtype& period = rdate.period;
    if (!icaltime_is_null_time(period.start)) {
      const auto start = timeOf(p, period.start, calendar_);
      const auto instant = start ? instantOf(*start, window_) : std::nullopt;
      if (!instant || !window_.holds(*instant)) return std::nullopt;
      qint64 length = 0;
      if (!icaltime_is_null_time(period.end)) {
        const auto end = timeOf(p, period.end, calendar_);
        const auto endInstant = end ? instantOf(*end, window_) : std::nullopt;
        if (endInstant) length = *endInstant - *instant;
      } else {
        length = icaldurationtype_as_int(period.duration);
      }
      periodLengths.insert(*instant, std::max<qint64>(0, length));
      return instant;
    }
    icaltimetype value = rdate.time;
    if (value.is_date) {
      // A date adds the series' time of day on that date, in the series' zone, as a
      // date in EXDATE removes the instances of that date.
      const int year = value.year, month = value.month, day = value.day;
      value = start_;
      value.year = year;
      value.month = month;
      value.day = day;
    } else {
      const auto t = timeOf(p, value, calendar_);
      if (!t) return std::nullopt;
      value = *t;
    }
    const auto instant = instantOf(value, window_);
    if (!instant || !window_.holds(*instant)) return std::nullopt;
    return instant;
  }

  // The date an instant falls on in the series' zone (the viewer's for a floating one).
  QDate seriesDateOf(qint64 instant) const {
    if (!start_.zone) return QDateTime::fromSecsSinceEpoch(instant, window_.zone).date();
    const icaltimetype local = icaltime_from_timet_with_zone(
        static_cast<time_t>(instant), 0, const_cast<icaltimezone*>(start_.zone));
    return QDate(local.year, local.month, local.day);
  }

  void expandRule(icalrecurrencetype rule, QList<qint64>& starts) const {
    if (rule.freq == ICAL_NO_RECURRENCE || !gregorian(rule) || work_.exceeded()) return;
    // A rule more often than daily that keeps only some days (every second of 30
    // February) can make libical's iterator search centuries second by second for its
    // next instance. The days are checked first, by a daily rule of those parts, and
    // the day's instances then come from the rule without them, which finds its next
    // instance within a day.
    QList<QDate> days;
    if (subDaily(rule) && limitsDays(rule)) {
      // Counting instances needs the walk from the first one: not bounded, not done.
      if (rule.count != 0) return;
      for (QDate date : localDates()) {
        if (!work_.step()) return;
        if (holdsDay(rule, date)) days.append(date);
      }
      if (days.isEmpty()) return;
      clear(rule.by_month);
      clear(rule.by_month_day);
      clear(rule.by_year_day);
      clear(rule.by_week_no);
      clear(rule.by_day);
    }
    // libical's iterator searches for a rule's next instance step by step, without
    // end: the day's end as UNTIL stops it there. A rule with COUNT is walked from its
    // first instance, so one whose walk to the day takes too many steps is left out.
    if (rule.count != 0) {
      const qint64 span =
          icaltime_as_timet(dayBoundLike(start_, window_, true)) - icaltime_as_timet(start_);
      if (span / (stepSeconds(rule.freq) * std::max<qint64>(1, rule.interval)) > kMaxStepsPerRule)
        return;
    }
    const icaltimetype dayEnd = onWallClock(dayBoundLike(start_, window_, true));
    if (!icaltime_is_null_time(rule.until)) {
      if (rule.until.is_date) {
        // A date as UNTIL of a timed series (the standard wants a date-time) keeps
        // that whole date of the series' own clock; libical would end it at its 00:00.
        rule.until.is_date = 0;
        rule.until.hour = 23;
        rule.until.minute = 59;
        rule.until.second = 59;
        rule.until.zone = start_.zone;
      }
      rule.until = onWallClock(rule.until);
    }
    if (icaltime_is_null_time(rule.until) || icaltime_compare(rule.until, dayEnd) > 0)
      rule.until = dayEnd;
    // libical's set_start keeps the INTERVAL of dates but restarts that of hours,
    // minutes and seconds at the day or hour it starts in: a rule of those is given
    // the start of one of its own periods as its first instance instead, which is
    // before the day and so no instance of it.
    std::optional<icaltimetype> from =
        rule.count == 0 ? walkFrom(rule) : std::optional<icaltimetype>();
    if (from) from = onWallClock(*from);
    const bool rebase = from && subDaily(rule);
    const ical::Iterator it(icalrecur_iterator_new(rule, rebase ? *from : onWallClock(start_)));
    if (!it) return;
    if (from && !rebase) icalrecur_iterator_set_start(it.get(), *from);
    for (int step = 0; step < kMaxStepsPerRule && work_.step(); ++step) {
      const icaltimetype next = icalrecur_iterator_next(it.get());
      if (icaltime_is_null_time(next)) break;
      const auto instant =
          instantOf(attachZone(next, const_cast<icaltimezone*>(start_.zone)), window_);
      if (!instant) continue;
      if (*instant >= window_.end) break;
      if (!window_.holds(*instant)) continue;
      if (!days.isEmpty() && !days.contains(QDate(next.year, next.month, next.day))) continue;
      starts.append(*instant);
    }
  }

  // Where to walk a rule without COUNT from: the start of the rule's period (INTERVAL
  // times its frequency, counted from DTSTART) before the one that holds the day's
  // start. Starting on a period of the rule's own keeps its INTERVAL; starting one
  // period early lets the day's period yield every instance it holds, whatever
  // weekday or month day DTSTART has.
  std::optional<icaltimetype> walkFrom(const icalrecurrencetype& rule) const {
    const icaltimetype dayStart = dayBoundLike(start_, window_);
    if (icaltime_compare(dayStart, start_) <= 0) return std::nullopt;
    const qint64 n = std::max<qint64>(1, rule.interval);
    const QDate first(start_.year, start_.month, start_.day);
    const QDate last(dayStart.year, dayStart.month, dayStart.day);
    icaltimetype from = start_;
    auto atDate = [&](QDate date, bool midnight) {
      from.year = date.year();
      from.month = date.month();
      from.day = date.day();
      if (midnight) from.hour = from.minute = from.second = 0;
    };
    switch (rule.freq) {
      case ICAL_SECONDLY_RECURRENCE:
      case ICAL_MINUTELY_RECURRENCE:
      case ICAL_HOURLY_RECURRENCE: {
        const qint64 unit = n * (rule.freq == ICAL_SECONDLY_RECURRENCE   ? 1
                                 : rule.freq == ICAL_MINUTELY_RECURRENCE ? 60
                                                                         : 3600);
        // Wall-clock seconds: libical steps these frequencies on the wall clock too.
        const qint64 wallStart = icaltime_as_timet(start_);
        const qint64 periods = (icaltime_as_timet(dayStart) - wallStart) / unit - 1;
        if (periods <= 0) return std::nullopt;
        const icaltimetype wall = icaltime_from_timet_with_zone(
            static_cast<time_t>(wallStart + periods * unit), 0, nullptr);
        from.year = wall.year;
        from.month = wall.month;
        from.day = wall.day;
        from.hour = wall.hour;
        from.minute = wall.minute;
        from.second = wall.second;
        return from;
      }
      case ICAL_DAILY_RECURRENCE:
      case ICAL_WEEKLY_RECURRENCE: {
        const qint64 unit = n * (rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 : 1);
        const qint64 periods = first.daysTo(last) / unit - 1;
        if (periods <= 0) return std::nullopt;
        atDate(first.addDays(periods * unit), false);
        return from;
      }
      case ICAL_MONTHLY_RECURRENCE: {
        const qint64 months = (last.year() - first.year()) * 12LL + (last.month() - first.month());
        const qint64 periods = months / n - 1;
        if (periods <= 0) return std::nullopt;
        atDate(QDate(first.year(), first.month(), 1).addMonths(static_cast<int>(periods * n)),
               true);
        return from;
      }
      case ICAL_YEARLY_RECURRENCE: {
        const qint64 periods = (last.year() - first.year()) / n - 1;
        if (periods <= 0) return std::nullopt;
        atDate(QDate(first.year() + static_cast<int>(periods * n), 1, 1), true);
        return from;
      }
      default:
        return std::nullopt;
    }
  }

  // A time of the series read on its own wall clock, without the zone. Given a zone,
  // libical's iterator moves an instance that the zone skips (02:30 on the night the
  // clocks go forward) to 03:30 and keeps 03:30 for the next day's instance too: the
  // rule is walked on the wall clock instead, and each instance read in the zone
  // (instantOf). A UTC series has no such nights and is walked as it is.
  icaltimetype onWallClock(icaltimetype t) const {
    if (!start_.zone || icaltime_is_utc(start_) || t.is_date) return t;
    if (t.zone && t.zone != start_.zone)
      t = icaltime_convert_to_zone(t, const_cast<icaltimezone*>(start_.zone));
    t.zone = nullptr;
    return t;
  }

  static bool subDaily(const icalrecurrencetype& rule) {
    return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
           rule.freq == ICAL_HOURLY_RECURRENCE;
  }
  static bool any(const short* parts) { return parts[0] != ICAL_RECURRENCE_ARRAY_MAX; }
  static void clear(short* parts) { parts[0] = ICAL_RECURRENCE_ARRAY_MAX; }
  static bool limitsDays(const icalrecurrencetype& rule) {
    return any(rule.by_month) || any(rule.by_month_day) || any(rule.by_year_day) ||
           any(rule.by_week_no) || any(rule.by_day);
  }

  // The dates, in the series' own zone, that the day's instants fall on: one, or two
  // where that zone differs from the caller's.
  QList<QDate> localDates() const {
    if (!icaltime_is_utc(start_) && !start_.zone) return {window_.day};
    icaltimezone* zone = icaltime_is_utc(start_) ? icaltimezone_get_utc_timezone()
                                                 : const_cast<icaltimezone*>(start_.zone);
    QList<QDate> dates;
    for (qint64 t : {window_.start, window_.end - 1}) {
      const icaltimetype local = icaltime_from_timet_with_zone(static_cast<time_t>(t), 0, zone);
      const QDate date(local.year, local.month, local.day);
      if (!dates.contains(date)) dates.append(date);
    }
    return dates;
  }

  // Whether the rule's parts that keep days keep `date`: the same parts as a daily rule
  // of dates, asked for its first date from `date` on.
  bool holdsDay(icalrecurrencetype rule, QDate date) const {
    rule.freq = ICAL_DAILY_RECURRENCE;
    rule.interval = 1;
    rule.count = 0;
    clear(rule.by_second);
    clear(rule.by_minute);
    clear(rule.by_hour);
    clear(rule.by_set_pos);
    icaltimetype first = icaltime_null_time();
    first.year = start_.year;
    first.month = start_.month;
    first.day = start_.day;
    first.is_date = 1;
    icaltimetype from = first;
    from.year = date.year();
    from.month = date.month();
    from.day = date.day();
    if (icaltime_compare_date_only(from, first) < 0) return false;
    rule.until = from;
    const ical::Iterator it(icalrecur_iterator_new(rule, first));
    if (!it) return false;
    if (icaltime_compare_date_only(from, first) > 0 &&
        !icalrecur_iterator_set_start(it.get(), from))
      return false;
    const icaltimetype next = icalrecur_iterator_next(it.get());
    return !icaltime_is_null_time(next) && icaltime_compare_date_only(next, from) == 0;
  }

  icalcomponent* event_;
  icalcomponent* calendar_;
  const DayWindow& window_;
  Work& work_;
  bool exdatesRead_ = false;
  QSet<qint64> excludedInstants_;
  QSet<QDate> excludedDates_;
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
void collect(icalcomponent* calendar, const DayWindow& window, Work& work,
             std::vector<Instance>& out) {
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
    Series moved(e, calendar, window, work);
    if (moved.read() && window.holds(moved.startInstant()))
      out.push_back({moved.startInstant(), moved.startInstant() + moved.length(), e, instant});
  }
  // A file of more steps than it may cost is refused before any rule is walked.
  qint64 estimate = 0;
  for (icalcomponent* e : masters) {
    if (cancelled(e)) continue;
    Series series(e, calendar, window, work);
    if (series.read()) estimate += series.subDailySteps();
  }
  if (work.steps + estimate > kMaxStepsPerFile) {
    work.steps += estimate;
    return;
  }
  for (icalcomponent* e : masters) {
    if (cancelled(e)) continue;
    Series series(e, calendar, window, work);
    if (!series.read()) continue;
    const QList<qint64> overridden = replaced.value(uidOf(e));
    const bool recurs = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY) ||
                        icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY);
    QHash<qint64, qint64> periodLengths;
    for (qint64 start : series.startsOnDay(periodLengths)) {
      if (overridden.contains(start) || series.excluded(start)) continue;
      out.push_back({start, start + periodLengths.value(start, series.length()), e,
                     recurs ? std::optional<qint64>(start) : std::nullopt});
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

SlotDetails detailsOfEvent(icalcomponent* event, const QStringList& owners) {
  const EventDetails texts = detailsOf(event);
  SlotDetails details;
  details.summary = texts.summary;
  details.location = texts.location;
  details.meetingLink = texts.meetingLink;
  details.free = concernOf(event, {}).free;
  details.declinedBy = declinedAddresses(event, owners);
  return details;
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
    QTime end = QDateTime::fromSecsSinceEpoch(instance.end, window.zone).time();
    // An event that starts in an hour the clock then goes through again may end, on the
    // clock, before it started (02:30 to the second 02:15); a slot's end cannot say
    // "the second time", so it ends as it starts rather than before.
    if (end < start) end = start;
    slot.endHour = end.hour();
    slot.endMinute = end.minute();
  }
  return slot;
}

EventIdentity identityOf(const Instance& instance) {
  EventIdentity id;
  id.uid = QString::fromUtf8(uidOf(instance.event));
  if (instance.recurrence)
    id.recurrenceId = QDateTime::fromSecsSinceEpoch(*instance.recurrence, QTimeZone::utc())
                          .toString(u"yyyyMMdd'T'HHmmss'Z'");
  return id;
}

// libical builds, copies and frees nested components recursively, so a file of a
// million BEGIN lines (9 MB, well under the size cap) would overflow the stack. Real
// calendars nest four deep (VCALENDAR, VEVENT, VALARM, and what a program adds): a
// file nested deeper than this is no calendar, and is refused before it is parsed.
constexpr int kMaxNesting = 1000;

bool nestedTooDeep(QByteArrayView ics) {
  int depth = 0;
  for (qsizetype at = 0; at < ics.size();) {
    const QByteArrayView line = ics.sliced(at, std::min<qsizetype>(6, ics.size() - at));
    if (line.size() >= 6 && qstrnicmp(line.data(), 6, "BEGIN:", 6) == 0) {
      if (++depth > kMaxNesting) return true;
    } else if (line.size() >= 4 && qstrnicmp(line.data(), 4, "END:", 4) == 0) {
      depth = std::max(0, depth - 1);
    }
    const qsizetype newline = ics.indexOf('\n', at);
    if (newline < 0) break;
    at = newline + 1;
  }
  return false;
}

// The components of the bytes. A file cut short (a download cut off, a disk full while
// another program wrote it) still gives the components it holds whole: libical's parser
// is asked for what it has built so far when the bytes end inside a component.
struct Reader {
  const char* pos;
  const char* end;
};

// Hands libical the next line, as fgets would: up to the line end, at most size - 1
// bytes, NUL-terminated; nullptr at the end. A NUL byte in a line ends the line's text.
char* nextLine(char* out, size_t size, void* data) {
  auto* reader = static_cast<Reader*>(data);
  if (reader->pos >= reader->end || size < 2) return nullptr;
  const size_t left = static_cast<size_t>(reader->end - reader->pos);
  size_t n = std::min(left, size - 1);
  if (const void* newline = std::memchr(reader->pos, '\n', n))
    n = static_cast<size_t>(static_cast<const char*>(newline) - reader->pos) + 1;
  std::memcpy(out, reader->pos, n);
  out[n] = '\0';
  reader->pos += n;
  return out;
}

icalcomponent* parse(QByteArrayView ics) {
  Reader reader{ics.data(), ics.data() + ics.size()};
  icalparser* parser = icalparser_new();
  if (!parser) return nullptr;
  icalparser_set_gen_data(parser, &reader);
  icalcomponent* root = icalparser_parse(parser, nextLine);
  if (!root) {
    // The parser keeps what it hands back from clean() and frees it with itself.
    icalcomponent* partial = icalparser_clean(parser);
    if (partial) root = icalcomponent_new_clone(partial);
  }
  icalparser_free(parser);
  return root;
}

}  // namespace

DayEvents eventsOfDay(QByteArrayView ics, QDate day, const QTimeZone& zone) {
  DayEvents result;
  if (ics.size() > kMaxCalendarBytes) {
    result.error = CalendarReadError::TooLarge;
    return result;
  }
  if (nestedTooDeep(ics)) {
    result.error = CalendarReadError::NotACalendar;
    return result;
  }
  const ical::Component root(parse(ics));
  std::vector<icalcomponent*> calendars;
  if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
    calendars.push_back(root.get());
  } else if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
         c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
      calendars.push_back(c);
  }
  if (calendars.empty()) {
    result.error = CalendarReadError::NotACalendar;
    return result;
  }
  if (!day.isValid() || !zone.isValid()) return result;

  const DayWindow window{day, zone, day.startOfDay(zone).toSecsSinceEpoch(),
                         day.addDays(1).startOfDay(zone).toSecsSinceEpoch()};
  std::vector<Instance> instances;
  Work work;
  for (icalcomponent* calendar : calendars) collect(calendar, window, work, instances);
  if (work.exceeded()) {
    result.error = CalendarReadError::TooComplex;
    return result;
  }
  std::stable_sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  const size_t kept = std::min<size_t>(instances.size(), kMaxDaySlots);
  result.ownerAddresses = ownerAddresses(root.get());
  // Once for each event, however many of its instances the day holds: reading its
  // texts and attendees costs as much as they are long.
  QHash<icalcomponent*, SlotDetails> detailsByEvent;
  for (size_t i = 0; i < kept; ++i) {
    result.daySlots.push_back(slotOf(instances[i], window));
    icalcomponent* event = instances[i].event;
    auto found = detailsByEvent.constFind(event);
    if (found == detailsByEvent.constEnd())
      found = detailsByEvent.insert(event, detailsOfEvent(event, result.ownerAddresses));
    result.details.push_back(*found);
    result.identities.push_back(identityOf(instances[i]));
  }
  result.leftOut = static_cast<int>(instances.size() - kept);
  return result;
}

}  // namespace vemra
