#include "clock/clock_texts.h"

#include <array>
#include <string_view>

namespace vemra {
namespace {

// Monday first, as QDate::dayOfWeek counts.
constexpr std::array<std::u16string_view, 7> kEnglishWeekdays = {
    u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"};
constexpr std::array<std::u16string_view, 7> kJapaneseWeekdays = {
    u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日", u"日曜日"};

// A text built in place: the tick writes these on every run, so each costs one
// allocation and no parsing of a pattern.
class Text {
 public:
  Text& digits(int value, size_t width) {
    for (size_t i = width; i > 0; --i) {
      buffer_.at(size_ + i - 1) = static_cast<char16_t>(u'0' + value % 10);
      value /= 10;
    }
    size_ += width;
    return *this;
  }
  Text& number(int value) {  // without leading zero, value 0 to 99
    return value >= 10 ? digits(value, 2) : digits(value, 1);
  }
  Text& put(std::u16string_view text) {
    for (char16_t c : text) buffer_.at(size_++) = c;
    return *this;
  }
  QString done() const {
    return QString(reinterpret_cast<const QChar*>(buffer_.data()), static_cast<qsizetype>(size_));
  }

 private:
  std::array<char16_t, 40> buffer_{};
  size_t size_ = 0;
};

std::u16string_view weekday(const std::array<std::u16string_view, 7>& names, QDate date) {
  return names.at(static_cast<size_t>(date.dayOfWeek() - 1));
}

Text& time(Text& t, int hour, QTime time) {
  return t.digits(hour, 2).put(u":").digits(time.minute(), 2).put(u":").digits(time.second(), 2);
}

Text& date(Text& t, QDate date, std::u16string_view yearMark, std::u16string_view monthMark,
           std::u16string_view dayMark) {
  return t.digits(date.year(), 4)
      .put(yearMark)
      .digits(date.month(), 2)
      .put(monthMark)
      .digits(date.day(), 2)
      .put(dayMark);
}

}  // namespace

QString hourMinuteDigits(QTime time) {
  return Text().digits(time.hour(), 2).digits(time.minute(), 2).done();
}

QString dateDigits(QDate date) {
  return Text().digits(date.year(), 4).digits(date.month(), 2).digits(date.day(), 2).done();
}

QString twelveHourTime(QTime t) {
  const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  Text text;
  return time(text, hour, t).put(t.hour() < 12 ? u"(AM)" : u"(PM)").done();
}

QString twentyFourHourTime(QTime t) {
  Text text;
  return time(text, t.hour(), t).done();
}

QString englishDate(QDate d) {
  Text text;
  return date(text, d, u"/", u"/", u"")
      .put(u"(")
      .put(weekday(kEnglishWeekdays, d))
      .put(u")")
      .done();
}

QString japaneseDate(QDate d) {
  Text text;
  return date(text, d, u"年", u"月", u"日")
      .put(u"(")
      .put(weekday(kJapaneseWeekdays, d))
      .put(u")")
      .done();
}

QString minimisedCaption(const Moment& now) {
  // Fixed forms "yyyy/MM/dd" and "H:mm:ss": Qt's English short date would be
  // "M/d/yy" and its short time has no seconds.
  Text text;
  date(text, now.date, u"/", u"/", u"/").number(now.time.hour());
  return text.put(u":").digits(now.time.minute(), 2).put(u":").digits(now.time.second(), 2).done();
}

}  // namespace vemra
