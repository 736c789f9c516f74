/*
 * Turns numbers and box texts into the text of cells and date copies, keeping no state and leaving
 * the boxes unchanged.
 */
#include "entry/number_forms.h"

#include "core/cell_text.h"

namespace vemra {

QString zeroLed(double value) {
  const QString plain = plainNumber(value);
  // The test is on the value, not on the length of its text: 9 becomes "09", while 9.5 is above
  // the bound and stays "9.5".
  return value <= 9 ? QLatin1Char('0') + plain : plain;
}

QString hourCellText(QStringView box) { return plainNumber(numericValue(box)); }

QString minuteCellText(QStringView box) {
  const double value = numericValue(box);
  // An empty, blank or lettered box reads as 0 just as a typed 0 does, so each gives "00"; a 5
  // goes through zeroLed and gives "05".
  return value == 0 ? QStringLiteral("00") : zeroLed(value);
}

}  // namespace vemra
