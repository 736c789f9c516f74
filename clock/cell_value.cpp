#include "clock/cell_value.h"

#include "core/cell_text.h"

#include <cmath>

namespace vemra {
namespace {

// Up to 15 digits are exact in a double and in a 64-bit whole number alike.
constexpr qsizetype kQuickDigits = 15;
constexpr double kQuickLimit = 1e15;

}  // namespace

double cellValue(QStringView text) {
  if (text.size() > kQuickDigits) return numericValue(text);
  qint64 value = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9') return numericValue(text);
    value = value * 10 + (u - u'0');
  }
  return static_cast<double>(value);
}

QString cellNumberText(double value) {
  if (std::trunc(value) == value && std::fabs(value) < kQuickLimit)
    return QString::number(static_cast<qint64>(value));
  return plainNumber(value);
}

}  // namespace vemra
