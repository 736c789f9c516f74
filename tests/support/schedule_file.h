#pragma once

#include "core/record.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Schedule files made and read back by tests, byte for byte.
namespace vemra::test {

// A record that differs from every other sample: its name cells and date key carry
// `number`.
ScheduleRecord sampleRecord(int number);
// `count` samples, numbered from 1.
std::vector<ScheduleRecord> sampleRecords(int count);

// The file form of records, one after another, followed by `tail`.
QByteArray scheduleBytes(const std::vector<ScheduleRecord>& records, const QByteArray& tail = {});
// Writes a schedule file; false when it could not be written.
bool writeScheduleFile(const QString& path, const std::vector<ScheduleRecord>& records,
                       const QByteArray& tail = {});
// The whole records of a file (an incomplete one at its end left out).
std::vector<ScheduleRecord> readScheduleFile(const QString& path);
// The bytes of a file, empty when it cannot be read.
QByteArray fileBytes(const QString& path);

}  // namespace vemra::test
