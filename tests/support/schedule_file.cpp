/*
 * Builds numbered sample records, lays them end to end as file bytes, and reads such files back.
 * Writing uses the same byte builder that tests can call directly. Reading loads the whole file,
 * then cuts it into pieces of kRecordBytes.
 */
#include "tests/support/schedule_file.h"

#include "core/record_codec.h"

#include <QFile>

namespace vemra::test {

ScheduleRecord sampleRecord(int number) {
  ScheduleRecord r;
  const QString n = QString::number(number);
  r.setCell(cell::kSlotCountFirst + 1, u"True");
  for (int slot = 0; slot < 5; ++slot)
    r.setCell(cell::kNamesFirst + slot, QStringLiteral("予定%1-%2").arg(n).arg(slot + 1));
  // Wraps so the hour stays within 0 to 23: sample 25 gets 1.
  r.setCell(cell::kHoursFirst, QString::number(number % 24));
  r.setCell(cell::kMinutesFirst, QStringLiteral("05"));
  r.setCell(cell::kYear, u"2024");
  // Padded to four digits, so 7 gives 20240007.
  r.setCell(cell::kDateKey, QStringLiteral("2024%1").arg(number, 4, 10, QLatin1Char('0')));
  return r;
}

std::vector<ScheduleRecord> sampleRecords(int count) {
  std::vector<ScheduleRecord> records;
  for (int i = 1; i <= count; ++i) records.push_back(sampleRecord(i));
  return records;
}

QByteArray scheduleBytes(const std::vector<ScheduleRecord>& records, const QByteArray& tail) {
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(records.size()) * kRecordBytes + tail.size());
  for (const ScheduleRecord& r : records) bytes.append(encodeRecord(r));
  bytes.append(tail);
  return bytes;
}

bool writeScheduleFile(const QString& path, const std::vector<ScheduleRecord>& records,
                       const QByteArray& tail) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = scheduleBytes(records, tail);
  // A short write counts as failure too.
  return file.write(bytes) == bytes.size();
}

std::vector<ScheduleRecord> readScheduleFile(const QString& path) {
  const QByteArray bytes = fileBytes(path);
  std::vector<ScheduleRecord> records;
  // Stops when less than a whole record is left, which keeps the slice in range; a tail of
  // kRecordBytes or more is decoded as records too.
  for (qsizetype at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes)
    records.push_back(decodeRecord(QByteArrayView(bytes).sliced(at, kRecordBytes)));
  return records;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace vemra::test
