#include "clock/time_left.h"

#include "app/text.h"

#include <algorithm>
#include <cmath>

namespace vemra {
namespace {

// Hour and minute differences are held within a trillion: far beyond any time a
// person sets (a cell "99999" is simply a far time), small enough that the seconds
// they make fit a 64-bit number exactly, and no cell text can overflow them. At
// these bounds no pair of differences can cancel to zero, so a clamped time is never
// mistaken for one at zero.
constexpr double kDifferenceLimit = 1e12;

// Each difference is taken as a whole number by truncating toward zero after the
// subtraction: an hour cell "9.5" at 8 o'clock is 1.5 hours away, so 1; at 10
// o'clock -0.5, so 0.
qint64 wholeDifference(double cellValue, int current) {
  const double difference = std::trunc(cellValue - current);
  return static_cast<qint64>(std::clamp(difference, -kDifferenceLimit, kDifferenceLimit));
}

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString timeNumberText(QStringView hourCell, QStringView minuteCell) {
  QString text = plainNumber(numericValue(hourCell));
  text.append(minuteCell);
  return text;
}

qint64 timeLeft(QStringView hourCell, QStringView minuteCell, QTime now) {
  const qint64 hours = wholeDifference(numericValue(hourCell), now.hour());
  const qint64 minutes = wholeDifference(numericValue(minuteCell), now.minute());
  return hours * 3600 + minutes * 60 - now.second();
}

QString countdownText(qint64 secondsLeft) {
  // A day or more (an hour cell of 24 or above) shows its hours in full, "25:10:00",
  // rather than wrapping round as a time of day would. A negative time left, whose
  // label the tick hides, reads as a minus before the same form, "-0:05:00".
  const qint64 magnitude = secondsLeft < 0 ? -secondsLeft : secondsLeft;
  QString text = QStringLiteral("%1:%2:%3")
                     .arg(QString::number(magnitude / 3600), twoDigits(magnitude / 60 % 60),
                          twoDigits(magnitude % 60));
  if (secondsLeft < 0) text.prepend(QLatin1Char('-'));
  return text;
}

}  // namespace vemra
