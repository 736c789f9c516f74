// The numeric value of any text, and the plain decimal text of any number: the value
// is always finite and never negative zero, agrees with a reading written the simple
// way, and a number written and read back is the same number and the same text.
#include "core/cell_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vemra::fuzz {
namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The reading, done another way: drop every blank first, then take a sign, digits, a
// point and digits from the front, and let the C library convert them (an overflow
// keeps its sign at the largest finite value; an underflow is the nearest value).
double referenceValue(const std::string& ascii) {
  std::string packed;
  for (char c : ascii)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
  size_t i = 0;
  std::string number;
  if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) {
    if (packed[i] == '-') number += '-';
    ++i;
  }
  bool digits = false;
  for (; i < packed.size() && isAsciiDigit(packed[i]); ++i, digits = true) number += packed[i];
  if (i < packed.size() && packed[i] == '.') {
    number += '.';
    for (++i; i < packed.size() && isAsciiDigit(packed[i]); ++i, digits = true) number += packed[i];
  }
  if (!digits) return 0.0;
  double value = std::strtod(number.c_str(), nullptr);
  if (std::isinf(value)) value = std::copysign(DBL_MAX, value);
  return value == 0.0 ? 0.0 : value;
}

// The same text with the full-width forms of digits, signs, point and space (and the
// minus sign U+2212) put as their ASCII twins.
QString halfWidthTwins(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= u'０' && u <= u'９')
      c = QChar(static_cast<char16_t>(u'0' + (u - u'０')));
    else if (u == u'－' || u == u'\u2212')
      c = QLatin1Char('-');
    else if (u == u'＋')
      c = QLatin1Char('+');
    else if (u == u'．')
      c = QLatin1Char('.');
    else if (u == u'\u3000')
      c = QLatin1Char(' ');
  }
  return out;
}

// "-"? digits ("." digits)?, without exponent, without a leading zero before other
// digits, without a trailing zero after the point, and never "-0".
bool isPlainDecimal(const QString& text) {
  qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  const qsizetype intStart = i;
  while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') ++i;
  if (i == intStart) return false;
  if (i - intStart > 1 && text[intStart] == QLatin1Char('0')) return false;
  if (text == QLatin1String("-0")) return false;
  if (i == text.size()) return true;
  if (text[i] != QLatin1Char('.')) return false;
  const qsizetype fracStart = ++i;
  while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') ++i;
  return i > fracStart && i == text.size() && !text.endsWith(QLatin1Char('0'));
}

QString number(double v) { return QString::number(v, 'g', 17); }

double readChecked(const QString& text) {
  double value = 0;
  try {
    value = numericValue(text);
  } catch (...) {
    failed("numericValue threw", __FILE__, __LINE__, shown(text));
  }
  VEMRA_FUZZ_CHECK(std::isfinite(value), shown(text));
  VEMRA_FUZZ_CHECK(!(value == 0.0 && std::signbit(value)), shown(text));
  return value;
}

// Written as plain decimal text, any finite number reads back as itself.
void checkWrittenNumber(double value) {
  const QString text = plainNumber(value);
  VEMRA_FUZZ_CHECK(isPlainDecimal(text), QStringLiteral("%1 written %2").arg(number(value), text));
  const double back = readChecked(text);
  VEMRA_FUZZ_CHECK(back == value || (value == 0.0 && back == 0.0),
                   QStringLiteral("%1 written %2 reads %3").arg(number(value), text, number(back)));
  VEMRA_FUZZ_CHECK(plainNumber(back) == text,
                   QStringLiteral("%1 then %2").arg(text, plainNumber(back)));
}

}  // namespace
}  // namespace vemra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vemra;
  using namespace vemra::fuzz;
  FuzzInput input(data, size);
  // Any number at all, from the first eight bytes.
  double raw = 0;
  for (int i = 0; i < 8; ++i) {
    const uint8_t b = input.byte();
    std::memcpy(reinterpret_cast<char*>(&raw) + i, &b, 1);
  }
  if (std::isfinite(raw)) checkWrittenNumber(raw);

  const QString text = input.text(2048);
  const double value = readChecked(text);
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    const double expected = referenceValue(text.toStdString());
    VEMRA_FUZZ_CHECK(value == expected, QStringLiteral("%1 reads %2, expected %3")
                                            .arg(shown(text), number(value), number(expected)));
  }
  const double twins = readChecked(halfWidthTwins(text));
  VEMRA_FUZZ_CHECK(value == twins, QStringLiteral("%1 reads %2, its ASCII twin %3")
                                       .arg(shown(text), number(value), number(twins)));
  checkWrittenNumber(value);
  return 0;
}
