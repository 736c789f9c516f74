#pragma once

#include "core/record.h"

#include <QByteArray>

// The file form of a record: 44 fields of 15 bytes in code page 932, 660 bytes, no
// header, separator or terminator.
namespace vemra {

QByteArray encodeRecord(const ScheduleRecord& record);

// Reads the first 660 bytes of `bytes` (missing bytes read as spaces). Each field is
// decoded as it stands; the spaces at its ends stay until the cell is shown.
ScheduleRecord decodeRecord(QByteArrayView bytes);

}  // namespace vemra
