// The record transfer between the main window's cells and the schedule file, and
// the change check.
#include "core/cell_text.h"
#include "core/record_codec.h"
#include "main_window/main_window.h"
#include "store/schedule_store.h"

namespace vemra {

void ScheduleStore::buildRecordFromWindow() {
  for (int pos = 0; pos < kCellCount; ++pos)
    recordBuffer_.setCell(pos, window_.cell(pos).caption());
}

bool ScheduleStore::loadCurrentRecord() { return showRecord(currentRecord_); }

// Shows record `number` and makes it the current one. With no file open, or a
// number outside the file, only the number moves: nothing is read. A record that
// cannot be read leaves everything as it was.
bool ScheduleStore::showRecord(qint64 number) {
  if (fileNumber_ == 0 || number < 1 || number > recordCount_) {
    currentRecord_ = number;
    return true;
  }
  ScheduleRecord read;
  if (!readRecord(number, &read)) return false;
  recordBuffer_ = read;
  for (int pos = 0; pos < kCellCount; ++pos)
    window_.cell(pos).setCaption(recordBuffer_.shownCell(pos));
  // What the window now shows, not the bytes read, is what the change check compares with.
  buildRecordFromWindow();
  loadedRecord_ = recordBuffer_;
  currentRecord_ = number;
  showRecordCaption();
  return true;
}

bool ScheduleStore::saveIfChanged() {
  const std::optional<QByteArray> changed = changedRecord();
  return !changed || rewriteWithChanged(*changed);
}

std::optional<QByteArray> ScheduleStore::changedRecord() {
  // No record outside the file is ever written: after the only record was deleted
  // the current number is 0, and writing there would leave a gap or go below 1.
  if (fileNumber_ == 0 || currentRecord_ < 1 || currentRecord_ > recordCount_) return std::nullopt;
  buildRecordFromWindow();
  if (recordBuffer_ == loadedRecord_) return std::nullopt;
  return encodeRecord(recordBuffer_);
}

bool ScheduleStore::rewriteWithChanged(const QByteArray& changed) {
  // The changed record goes in through the rewrite, never over the old one in place:
  // at every moment the file holds the old record or the new one, whole.
  return rewrite({Span{1, currentRecord_ - 1}, Span{currentRecord_, currentRecord_, &changed},
                  Span{currentRecord_ + 1, recordCount_}});
}

void ScheduleStore::showRecordCaption() {
  window_.window().setCaption(filePath_ + QStringLiteral(": ﾚｺｰﾄﾞ ") + signSpaced(currentRecord_) +
                              QStringLiteral(" / ") + signSpaced(recordCount_));
}

bool ScheduleStore::appendWindowAsRecord() {
  if (fileNumber_ == 0) return true;
  buildRecordFromWindow();
  // The count moves only once the record is on the disk.
  if (!writeAfterLast(recordBuffer_)) return false;
  ++recordCount_;
  showRecord(recordCount_);
  return true;
}

void ScheduleStore::afterFileOpened() {
  if (fileNumber_ == 0) return;
  qint64 bytes = 0;
  if (retrying([&] { return files_.length(fileNumber_, &bytes); }) != FileError::None) {
    closeFile();  // without its length the file could only be overwritten
    return;
  }
  recordCount_ = bytes / kRecordBytes;
  currentRecord_ = 1;
  if (recordCount_ > 0) {
    // The window must show record 1 before the change check may compare with it:
    // a file whose first record cannot be read is not kept open.
    if (!loadCurrentRecord()) closeFile();
    return;
  }
  if (!appendWindowAsRecord()) currentRecord_ = 0;  // an empty file: nothing to show
}

bool ScheduleStore::readRecord(qint64 number, ScheduleRecord* record) {
  QByteArray bytes(kRecordBytes, '\0');
  const qint64 offset = (number - 1) * kRecordBytes;
  if (retrying([&] { return files_.read(fileNumber_, offset, bytes.data(), kRecordBytes); }) !=
      FileError::None)
    return false;
  *record = decodeRecord(bytes);
  return true;
}

bool ScheduleStore::writeAfterLast(const ScheduleRecord& record) {
  const qint64 number = recordCount_ + 1;
  const QByteArray bytes = encodeRecord(record);
  const qint64 offset = (number - 1) * kRecordBytes;
  return retrying([&] {
           const FileError error =
               files_.write(fileNumber_, offset, bytes.constData(), kRecordBytes);
           return error != FileError::None ? error : files_.sync(fileNumber_);
         }) == FileError::None;
}

}  // namespace vemra
