#include "entry/today.h"

#include "platform/clock.h"

namespace vemra {
namespace {
QString digits(int value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
}  // namespace

QString todayYear(const Clock& clock) { return digits(clock.now().date.year(), 4); }
QString todayMonth(const Clock& clock) { return digits(clock.now().date.month(), 2); }
QString todayDay(const Clock& clock) { return digits(clock.now().date.day(), 2); }
QString todayKey(const Clock& clock) {
  // One reading, so that a key taken at midnight is one day's, not two days' halves.
  const QDate date = clock.now().date;
  return digits(date.year(), 4) + digits(date.month(), 2) + digits(date.day(), 2);
}

}  // namespace vemra
