#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The calendars written for the tests, in tests/calendar/calendars/.
namespace vemra::test {

inline QByteArray calendarFile(const char* name) {
  QFile file(QStringLiteral(VEMRA_TEST_CALENDARS "/") + QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace vemra::test
