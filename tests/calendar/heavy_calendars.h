#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <iterator>
#include <vector>

// Calendars that cost the most to read: many fine-grained rules whose filters match
// rarely or never, and files up to the size cap shaped to take the most memory once
// parsed. For bench/hostile_calendars_bench.cpp and the tests through the real child.
// The day read is kHeavyDay in UTC.
namespace vemra::test::heavy {

inline const QDate kHeavyDay(2024, 3, 5);

// Files are built up to this size, just under the program's cap (20 MiB), so that
// they are parsed rather than refused.
inline constexpr qsizetype kNearCapBytes = 20 * 1024 * 1024 - 4096;

inline QByteArray calendarOf(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Heavy//EN\r\n" + body +
         "END:VCALENDAR\r\n";
}

inline QByteArray calendarHead() {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Heavy//EN\r\n";
}

// Repeats `item(i)` after the head until the next one would pass `bytes`, then closes
// the calendar; the buffer is reserved once, so building it never holds two copies.
template <typename Item>
QByteArray filledCalendar(qsizetype bytes, Item item) {
  const QByteArray head = calendarHead();
  const QByteArray tail = "END:VCALENDAR\r\n";
  QByteArray out;
  out.reserve(bytes);
  out += head;
  for (int i = 1;; ++i) {
    const QByteArray next = item(i);
    if (out.size() + next.size() + tail.size() > bytes) break;
    out += next;
  }
  out += tail;
  return out;
}

// 50 events of a rule every second from the start of the year, nothing else: 3.7 KB.
inline QByteArray fiftySecondlyRules() {
  QByteArray body;
  for (int i = 0; i < 50; ++i)
    body += "BEGIN:VEVENT\r\nDTSTART:20240101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\n";
  return calendarOf(body);
}

// The filters of one fine-grained rule that match rarely or never: a day that no month
// has, a leap day, the last second of a day that does not exist, a set position past
// the set.
inline const char* const kRareFilters[] = {
    "BYMONTH=2;BYMONTHDAY=30",
    "BYMONTH=4;BYMONTHDAY=31;BYHOUR=23;BYMINUTE=59;BYSECOND=59",
    "BYMONTH=2;BYMONTHDAY=29;BYHOUR=3;BYMINUTE=7",
    "BYYEARDAY=366;BYHOUR=12",
    "BYMONTHDAY=31;BYSECOND=61",
    "BYHOUR=2;BYMINUTE=30;BYMONTH=6;BYMONTHDAY=-31",
    "BYSETPOS=2;BYSECOND=0;BYMINUTE=0;BYHOUR=0;BYMONTHDAY=1;BYMONTH=1",
    "BYDAY=FR;BYMONTHDAY=13;BYMONTH=9;BYHOUR=13;BYMINUTE=13;BYSECOND=13",
};

// `count` events, each of a rule every second or every minute since 1970 (no COUNT, no
// UNTIL) under one of the rare filters, and the one plain event of the day.
inline QByteArray filteredFineRules(int count) {
  QByteArray body;
  const int filters = static_cast<int>(std::size(kRareFilters));
  for (int i = 0; i < count; ++i)
    body += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) +
            "@heavy\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:19700101T000000Z\r\n"
            "RRULE:FREQ=" +
            (i % 2 ? QByteArray("MINUTELY") : QByteArray("SECONDLY")) + ";" +
            kRareFilters[i % filters] + "\r\nSUMMARY:Rare " + QByteArray::number(i) +
            "\r\nEND:VEVENT\r\n";
  body +=
      "BEGIN:VEVENT\r\nUID:good@heavy\r\nDTSTAMP:20240301T000000Z\r\n"
      "DTSTART:20240305T100000Z\r\nDTEND:20240305T110000Z\r\nSUMMARY:Good\r\nEND:VEVENT\r\n";
  return calendarOf(body);
}

// Up to the cap of the smallest events a parser keeps whole: each a component of its
// own with a start, an end and a name, one of them on the day.
inline QByteArray manySmallEvents(qsizetype bytes = kNearCapBytes) {
  return filledCalendar(bytes, [](int i) {
    const QByteArray day = i % 1000 == 0 ? "20240305" : "20230101";
    return "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "\r\nDTSTART:" + day +
           "T090000Z\r\nDTEND:" + day + "T093000Z\r\nSUMMARY:E" + QByteArray::number(i) +
           "\r\nEND:VEVENT\r\n";
  });
}

// Up to the cap of one event's properties: a line each, parsed and kept as a property.
inline QByteArray oneEventOfManyProperties(qsizetype bytes = kNearCapBytes) {
  QByteArray out = filledCalendar(bytes - 128, [](int i) {
    if (i == 1)
      return QByteArray(
          "BEGIN:VEVENT\r\nUID:props\r\nDTSTART:20240305T080000Z\r\nSUMMARY:Props\r\n");
    return "X-P" + QByteArray::number(i % 10) + ":v\r\n";
  });
  out.insert(out.size() - qsizetype(sizeof "END:VCALENDAR\r\n") + 1, "END:VEVENT\r\n");
  return out;
}

// Components nested as deep as a calendar is read (below the program's refusal),
// again and again up to the cap: a parser's tree at its deepest and widest.
inline QByteArray deepNestingRepeated(int depth = 900, qsizetype bytes = kNearCapBytes) {
  QByteArray chain;
  for (int d = 0; d < depth; ++d) chain += "BEGIN:X-N\r\n";
  for (int d = 0; d < depth; ++d) chain += "END:X-N\r\n";
  return filledCalendar(bytes, [&chain](int) { return chain; });
}

// One property line of the whole cap, unfolded.
inline QByteArray oneHugeLine(qsizetype bytes = kNearCapBytes) {
  const QByteArray head = calendarHead() +
                          "BEGIN:VEVENT\r\nUID:line\r\nDTSTART:20240305T080000Z\r\n"
                          "SUMMARY:Line\r\nDESCRIPTION:";
  const QByteArray tail = "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  return head + QByteArray(bytes - head.size() - tail.size(), 'x') + tail;
}

// Fine-grained rules up to the cap: the rare filters, a rule each.
inline QByteArray filteredFineRulesToTheCap(qsizetype bytes = kNearCapBytes) {
  return filledCalendar(bytes, [](int i) {
    const size_t filter = static_cast<size_t>(i) % std::size(kRareFilters);
    return "BEGIN:VEVENT\r\nDTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY;" +
           QByteArray(kRareFilters[filter]) + "\r\nEND:VEVENT\r\n";
  });
}

struct Calendar {
  const char* name;
  QByteArray (*make)();
};

inline std::vector<Calendar> all() {
  return {
      {"FiftySecondlyRules", fiftySecondlyRules},
      {"SixtyFourFilteredFineRules", [] { return filteredFineRules(64); }},
      {"FilteredFineRulesToTheCap", [] { return filteredFineRulesToTheCap(); }},
      {"SmallEventsToTheCap", [] { return manySmallEvents(); }},
      {"PropertiesToTheCap", [] { return oneEventOfManyProperties(); }},
      {"DeepNestingToTheCap", [] { return deepNestingRepeated(); }},
      {"OneLineOfTheCap", [] { return oneHugeLine(); }},
  };
}

}  // namespace vemra::test::heavy
