// Prints a day exported as iCalendar, for readers of other programs to check
// (read_export.py): 2024-03-05 in the zone named by the first argument.
#include "calendar/day_export.h"

#include <cstdio>

int main(int argc, char** argv) {
  const QTimeZone zone(argc > 1 ? argv[1] : "Asia/Tokyo");
  const std::vector<vemra::CalendarSlot> day = {
      {QStringLiteral("朝会"), 9, 0, 9, 15},
      {QStringLiteral("Design review"), 10, 30, 12, 0},
      {QStringLiteral("リリース作業"), 22, 0, 24, 0},
  };
  const QByteArray bytes = vemra::exportDay(
      QDate(2024, 3, 5), day, zone, QDateTime(QDate(2024, 3, 4), QTime(8, 0), QTimeZone::utc()));
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  return bytes.isEmpty() ? 1 : 0;
}
