#include "clock/time_left.h"

#include "clock/cell_value.h"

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
qint64 wholeDifference(double value, int current) {
  const double difference = std::trunc(value - current);
  return static_cast<qint64>(std::clamp(difference, -kDifferenceLimit, kDifferenceLimit));
}

}  // namespace

QString timeNumberText(QStringView hourCell, QStringView minuteCell) {
  QString text = cellNumberText(cellValue(hourCell));
  text.append(minuteCell);
  return text;
}

qint64 timeLeft(QStringView hourCell, QStringView minuteCell, QTime now) {
  const qint64 hours = wholeDifference(cellValue(hourCell), now.hour());
  const qint64 minutes = wholeDifference(cellValue(minuteCell), now.minute());
  return hours * 3600 + minutes * 60 - now.second();
}

QString countdownText(qint64 secondsLeft) {
  // A day or more (an hour cell of 24 or above) shows its hours in full, "25:10:00",
  // rather than wrapping round as a time of day would. A negative time left, whose
  // label the tick hides, reads as a minus before the same form, "-0:05:00".
  const qint64 magnitude = secondsLeft < 0 ? -secondsLeft : secondsLeft;
  const auto minutes = static_cast<int>(magnitude / 60 % 60);
  const auto seconds = static_cast<int>(magnitude % 60);
  QString text;
  text.reserve(24);
  if (secondsLeft < 0) text.append(QLatin1Char('-'));
  text.append(QString::number(magnitude / 3600));
  const char16_t tail[] = {
      u':', static_cast<char16_t>(u'0' + minutes / 10), static_cast<char16_t>(u'0' + minutes % 10),
      u':', static_cast<char16_t>(u'0' + seconds / 10), static_cast<char16_t>(u'0' + seconds % 10)};
  text.append(QStringView(tail, 6));
  return text;
}

}  // namespace vemra
