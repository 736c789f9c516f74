#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

// What a fuzz target asserts: a property that fails prints what it saw and aborts, so
// libFuzzer keeps the input as a crash artifact and the seed replay fails its test.
namespace vemra::fuzz {

[[noreturn]] inline void failed(const char* what, const char* file, int line,
                                const QString& detail) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n%s\n", file, line, what,
               detail.toUtf8().constData());
  std::abort();
}

// A text for the failure message, with its UTF-16 units when it holds more than ASCII.
inline QString shown(const QString& text) {
  QString units;
  for (QChar c : text) units += QStringLiteral(" %1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  return QStringLiteral("\"%1\" (%2 )").arg(text, units);
}

inline QString shown(const QByteArray& bytes) {
  return QStringLiteral("[%1]").arg(QString::fromLatin1(bytes.toHex(' ')));
}

}  // namespace vemra::fuzz

#define VEMRA_FUZZ_CHECK(condition, detail)                                            \
  do {                                                                                 \
    if (!(condition)) ::vemra::fuzz::failed(#condition, __FILE__, __LINE__, (detail)); \
  } while (false)
