// "ファイルの保存又は開く", "名前を付けて保存" and the open routine they share.
#include "main_window/main_window.h"
#include "platform/prompter.h"
#include "store/file_name.h"
#include "store/messages.h"
#include "store/schedule_store.h"

namespace vemra {

void ScheduleStore::saveOrOpen() { fileCommand(false); }

void ScheduleStore::saveAs() { fileCommand(true); }

void ScheduleStore::fileCommand(bool saveAs) {
  // Edits that cannot be stored stay in the window, and the file stays open.
  if (recordCount_ > 0 && !storeBeforeLeaving()) return;
  closeFile();
  while (fileNumber_ == 0) {
    filePath_ = store::askFileName(prompter_, store::kFileNamePrompt);
    if (filePath_.isEmpty()) {
      // With nothing loaded, "名前を付けて保存" ends the program; the exit question
      // comes first, so that a schedule just typed is not thrown away by a slip.
      if (saveAs && recordCount_ == 0) program_.askToExit();
      return;
    }
    QString path;
    fileNumber_ = openScheduleFile(filePath_, true, &path);
    if (fileNumber_ != 0) openPath_ = path;
    if (!saveAs) {
      window_.menuItem(u"MNU2").setVisible(true);
      window_.label(u"Fo").setVisible(true);
    }
  }
  afterFileOpened();
}

// The change check followed by the rewrite to the record count would copy the file
// twice when a record changed, and onto itself when nothing did: the one rewrite
// carrying the changed record leaves the same bytes, and a file of its counted
// records alone needs no cut.
bool ScheduleStore::storeBeforeLeaving() {
  if (fileNumber_ == 0) return true;
  if (const std::optional<QByteArray> changed = changedRecord())
    return rewriteWithChanged(*changed);
  // A failed rewrite has been reported and the file keeps all its records.
  if (!holdsCountedRecordsOnly()) rewriteThroughTempFile();
  return true;
}

bool ScheduleStore::holdsCountedRecordsOnly() {
  qint64 bytes = 0;
  // A length that cannot be read says nothing: the rewrite cuts the file all the same.
  return files_.length(fileNumber_, &bytes) == FileError::None &&
         bytes == recordCount_ * kRecordBytes;
}

FileLayer::Handle ScheduleStore::openScheduleFile(const QString& name, bool ask,
                                                  QString* openPath) {
  if (store::isBadFileName(name)) {
    // Its box has no Retry, and the check would fail again at once.
    while (reportFileError(FileError::BadFileName) == ErrorOutcome::Retry) {
    }
    return 0;
  }
  const QString path = store::resolvePathCase(files_, name);
  if (ask && files_.kind(path) == FileLayer::Kind::Missing &&
      prompter_.message(store::createFileQuestion(name)) != Answer::Ok)
    return 0;
  FileLayer::Handle handle = 0;
  if (retrying([&] { return files_.open(path, true, &handle); }) != FileError::None) return 0;
  *openPath = path;
  return handle;
}

}  // namespace vemra
