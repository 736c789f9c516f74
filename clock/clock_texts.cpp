#include "clock/clock_texts.h"

#include <array>

namespace vemra {
namespace {

// Monday first, as QDate::dayOfWeek counts.
constexpr std::array<const char16_t*, 7> kEnglishWeekdays = {
    u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"};
constexpr std::array<const char16_t*, 7> kJapaneseWeekdays = {
    u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日", u"日曜日"};

QString weekday(const std::array<const char16_t*, 7>& names, QDate date) {
  return QString::fromUtf16(names.at(static_cast<size_t>(date.dayOfWeek() - 1)));
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
QString fourDigits(int value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); }

QString hms(int hour, QTime time) {
  return QStringLiteral("%1:%2:%3")
      .arg(twoDigits(hour), twoDigits(time.minute()), twoDigits(time.second()));
}

}  // namespace

QString hourMinuteDigits(QTime time) { return twoDigits(time.hour()) + twoDigits(time.minute()); }

QString dateDigits(QDate date) {
  return fourDigits(date.year()) + twoDigits(date.month()) + twoDigits(date.day());
}

QString twelveHourTime(QTime time) {
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return hms(hour, time) + (time.hour() < 12 ? QStringLiteral("(AM)") : QStringLiteral("(PM)"));
}

QString twentyFourHourTime(QTime time) { return hms(time.hour(), time); }

QString englishDate(QDate date) {
  return QStringLiteral("%1/%2/%3(%4)")
      .arg(fourDigits(date.year()), twoDigits(date.month()), twoDigits(date.day()),
           weekday(kEnglishWeekdays, date));
}

QString japaneseDate(QDate date) {
  return QStringLiteral("%1年%2月%3日(%4)")
      .arg(fourDigits(date.year()), twoDigits(date.month()), twoDigits(date.day()),
           weekday(kJapaneseWeekdays, date));
}

QString minimisedCaption(const Moment& now) {
  // Fixed forms "yyyy/MM/dd" and "H:mm:ss": Qt's English short date would be
  // "M/d/yy" and its short time has no seconds.
  return QStringLiteral("%1/%2/%3/%4:%5:%6")
      .arg(fourDigits(now.date.year()), twoDigits(now.date.month()), twoDigits(now.date.day()),
           QString::number(now.time.hour()), twoDigits(now.time.minute()),
           twoDigits(now.time.second()));
}

}  // namespace vemra
