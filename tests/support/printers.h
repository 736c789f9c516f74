#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <ostream>

// Readable QStrings in the tests' failure messages (found by argument lookup).
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}
inline void PrintTo(const QUrl& link, std::ostream* os) {
  *os << '<' << link.toString().toStdString() << '>';
}
