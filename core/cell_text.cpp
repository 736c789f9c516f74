#include "core/cell_text.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vemra {
namespace {

// Maps a full-width form to its ASCII twin for the characters a number uses.
char16_t halfWidth(char16_t c) {
  if (c >= u'０' && c <= u'９') return static_cast<char16_t>(u'0' + (c - u'０'));
  switch (c) {
    case u'－':  // U+FF0D full-width hyphen-minus
    case u'−':   // U+2212 minus sign, what some input methods give for "-"
      return u'-';
    case u'＋':
      return u'+';
    case u'．':
      return u'.';
    case u'　':  // U+3000 full-width space
      return u' ';
    default:
      return c;
  }
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

double numericValue(QStringView text) {
  QByteArray number;
  number.reserve(32);
  bool signSeen = false;
  bool digitSeen = false;
  bool pointSeen = false;
  for (QChar qc : text) {
    const char16_t c = halfWidth(qc.unicode());
    if (isBlank(c)) continue;
    if ((c == u'-' || c == u'+') && !signSeen && !digitSeen && !pointSeen) {
      signSeen = true;
      if (c == u'-') number.append('-');
      continue;
    }
    if (c >= u'0' && c <= u'9') {
      digitSeen = true;
      number.append(static_cast<char>(c));
      continue;
    }
    if (c == u'.' && !pointSeen) {
      pointSeen = true;
      number.append('.');
      continue;
    }
    break;
  }
  if (!digitSeen) return 0.0;
  bool ok = false;
  double value = QLocale::c().toDouble(QLatin1StringView(number), &ok);
  if (!ok || !std::isfinite(value)) {
    // Only hundreds of digits get here. With a whole part other than zero the number
    // is too large: the largest finite value keeps the sign and every comparison that
    // follows meaningful. Otherwise it is a fraction too small for a double, nearest 0.
    const bool negative = number.startsWith('-');
    bool wholePart = false;
    for (char c : number) {
      if (c == '.') break;
      if (c >= '1' && c <= '9') wholePart = true;
    }
    if (!wholePart) return 0.0;
    value = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  }
  return value == 0.0 ? 0.0 : value;  // no negative zero: "-0" prints as "0"
}

QString plainNumber(double value) {
  if (value == 0.0) return QStringLiteral("0");
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  return text;
}

QString signSpaced(qint64 value) {
  if (value < 0) return QString::number(value);
  return QLatin1Char(' ') + QString::number(value);
}

bool isTrueText(QStringView text) { return text.compare(u"True", Qt::CaseInsensitive) == 0; }

QString trimSpaces(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin).toString();
}

qsizetype codePointCount(QStringView text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    ++count;
  }
  return count;
}

QString fixedWidth(QStringView text, qsizetype count) {
  qsizetype units = 0;
  qsizetype taken = 0;
  while (units < text.size() && taken < count) {
    const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                      text[units + 1].isLowSurrogate();
    units += pair ? 2 : 1;
    ++taken;
  }
  QString result = text.left(units).toString();
  result.append(QString(count - taken, QLatin1Char(' ')));
  return result;
}

}  // namespace vemra
