/*
 * Maps a record to bytes and back by position alone: cell n starts at byte n * 15.
 */
#include "core/record_codec.h"

#include "core/cp932.h"

namespace vemra {

QByteArray encodeRecord(const ScheduleRecord& record) {
  QByteArray bytes;
  bytes.reserve(kRecordBytes);
  for (int pos = 0; pos < kCellCount; ++pos)
    bytes.append(cp932::encodeField(record.cell(pos), kCellWidth));
  return bytes;
}

ScheduleRecord decodeRecord(QByteArrayView bytes) {
  ScheduleRecord record;
  for (int pos = 0; pos < kCellCount; ++pos) {
    const qsizetype offset = qsizetype{pos} * kCellWidth;
    // Cells past the end keep the constructor's spaces: of 20 bytes, cell 1 gets the last 5 and
    // cell 2 onwards stay blank.
    if (offset >= bytes.size()) break;
    record.setCell(pos, cp932::decode(bytes.sliced(
                            offset, qMin<qsizetype>(kCellWidth, bytes.size() - offset))));
  }
  return record;
}

}  // namespace vemra
