#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <vector>

// Rule shapes that make libical work long or for ever, as calendars of their own, for
// the tests through the real child and for bench/hostile_calendars_bench.cpp. The day
// read is kShapeDay in UTC; each calendar beside its shape holds one plain event,
// "Good" at 10:00-11:00 that day, unless said.
namespace vemra::test::shapes {

inline const QDate kShapeDay(2024, 3, 5);

inline QByteArray calendarOf(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Shapes//EN\r\n" + body +
         "END:VCALENDAR\r\n";
}

inline QByteArray event(int uid, const QByteArray& lines) {
  return "BEGIN:VEVENT\r\nUID:" + QByteArray::number(uid) +
         "@shape\r\nDTSTAMP:20240301T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

inline QByteArray good() {
  return event(0, "DTSTART:20240305T100000Z\r\nDTEND:20240305T110000Z\r\nSUMMARY:Good\r\n");
}

// `count` events each every second since 1970 (no COUNT, so expanded from the day).
inline QByteArray everySecond(int count) {
  QByteArray body;
  for (int i = 1; i <= count; ++i)
    body += event(i, "DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:Second " +
                         QByteArray::number(i) + "\r\n");
  return calendarOf(body);
}

// The second day of a one-day set on the Chinese calendar: no month ever matches, and
// libical 3.0 searches until the year 20000.
inline QByteArray lunarBySetPos() {
  return calendarOf(event(1,
                          "DTSTART:20240101T090000Z\r\n"
                          "RRULE:RSCALE=CHINESE;FREQ=MONTHLY;BYSETPOS=2\r\nSUMMARY:Lunar\r\n") +
                    good());
}

// A thousand EXDATEs on one rule: a daily one (the day kept), or one every second of
// the day (every 86th second removed).
inline QByteArray thousandExdates(bool everySecond) {
  QByteArray lines = everySecond ? "DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"
                                 : "DTSTART:20000101T090000Z\r\nRRULE:FREQ=DAILY\r\n";
  for (int i = 0; i < 1000; ++i) {
    const QDateTime at =
        everySecond ? QDateTime(kShapeDay, QTime(0, 0), QTimeZone::utc()).addSecs(86 * i)
                    : QDateTime(QDate(2000, 1, 1).addDays(2 * i), QTime(9, 0), QTimeZone::utc());
    lines += "EXDATE:" + at.toString(QStringLiteral("yyyyMMddThhmmssZ")).toLatin1() + "\r\n";
  }
  return calendarOf(event(1, lines + "SUMMARY:Excepted\r\n") + good());
}

// "Every 30 February" at each frequency, from 1970.
inline QByteArray february30() {
  QByteArray body;
  int uid = 1;
  for (const char* freq :
       {"YEARLY", "MONTHLY", "WEEKLY", "DAILY", "HOURLY", "MINUTELY", "SECONDLY"})
    body += event(uid++, QByteArray("DTSTART:19700101T000000Z\r\nRRULE:FREQ=") + freq +
                             ";BYMONTH=2;BYMONTHDAY=30\r\nSUMMARY:Never\r\n");
  return calendarOf(body + good());
}

// `count` events of "every 30 February, monthly": each costs libical a search of the
// months to its last year, inside one call (about 0.1 s).
inline QByteArray monthlyFebruary30(int count) {
  QByteArray body;
  for (int i = 1; i <= count; ++i)
    body += event(i,
                  "DTSTART:19700101T000000Z\r\nRRULE:FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=30\r\n"
                  "SUMMARY:Never\r\n");
  return calendarOf(body + good());
}

// One event with 20 000 RDATEs, as lines of their own or as one list; the event starts
// on the day at 8:00.
inline QByteArray deepRdates(bool oneLine) {
  QByteArray lines = "DTSTART:20240305T080000Z\r\nSUMMARY:Dates\r\n";
  QByteArrayList dates;
  for (int i = 0; i < 20000; ++i)
    dates << QDateTime(QDate(1990, 1, 1).addDays(i), QTime(8, 0), QTimeZone::utc())
                 .toString(QStringLiteral("yyyyMMddThhmmssZ"))
                 .toLatin1();
  if (oneLine)
    lines += "RDATE:" + dates.join(',') + "\r\n";
  else
    for (const QByteArray& d : dates) lines += "RDATE:" + d + "\r\n";
  return calendarOf(event(1, lines));
}

struct Shape {
  const char* name;
  QByteArray bytes;
  // Ends in this process in well under a second (the rest only through the child).
  bool endsInProcess = true;
};

inline std::vector<Shape> all() {
  return {
      {"EverySecondFrom1970Times80", everySecond(80)},
      {"LunarBySetPos", lunarBySetPos()},
      {"ThousandExdatesOnADailyRule", thousandExdates(false)},
      {"ThousandExdatesOnARuleEverySecond", thousandExdates(true)},
      {"February30AtEachFrequency", february30()},
      {"ThousandMonthlyFebruary30s", monthlyFebruary30(1000), false},
      {"TwentyThousandRdateLines", deepRdates(false)},
      {"TwentyThousandRdatesInOneLine", deepRdates(true)},
  };
}

}  // namespace vemra::test::shapes
