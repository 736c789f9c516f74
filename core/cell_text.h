#pragma once

#include <QString>
#include <QStringView>

// Text helpers shared by every part of the program: schedule values live in texts
// and are read back by their numeric value, which never fails.
namespace vemra {

// The number at the start of a text: spaces anywhere inside it are skipped, a sign
// may lead and one decimal point may follow the digits; 0 when the text does not
// begin with a number. There is no exponent: "1e3" reads as 1.
// Full-width digits, signs and point (what a Japanese input method types in
// full-width mode, "９", "－３") count as their ASCII forms, so a time typed that way
// is not silently read as 0. The result is always finite.
double numericValue(QStringView text);

// A number written as the shortest decimal text that reads back as the same value,
// without exponent and without leading zero ("9", "9.5", "0", "-3").
QString plainNumber(double value);

// A whole number with one leading space when zero or positive, a minus sign in that
// place when negative (" 3", "-1").
QString signSpaced(qint64 value);

// Truth texts: "True" and "False", read without regard to letter case. Any other
// text reads as false: no path of the program writes one, and a slot count of
// "maybe" should show no slot rather than one.
bool isTrueText(QStringView text);
inline QString truthText(bool value) {
  return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Removes the space U+0020 at both ends and nothing else: QString::trimmed() would
// also take the full-width space U+3000, tabs and line ends, which a name may hold.
QString trimSpaces(QStringView text);

// Number of characters (code points) of a text; a character outside the BMP is one.
qsizetype codePointCount(QStringView text);

// The first `count` code points of a text, padded with spaces to exactly `count`.
QString fixedWidth(QStringView text, qsizetype count);

}  // namespace vemra
