#pragma once

#include "core/record.h"
#include "platform/file_layer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The schedule file store: a file of 660-byte records numbered from 1, the record
// transfer between the main window's cells and the file, opening and creating
// files, the rewrite, and the commands that move through and edit the file.
//
// Crash model. A kill of the process or a power loss at any moment loses nothing
// and tears no record. No record of the file is ever overwritten where it stands:
// a changed record reaches the file, as a record deletion does, only through the
// rewrite, which writes the whole new file beside the schedule file, flushes it,
// renames it over the schedule file and flushes the directory, so the name holds
// all the old records or all the new ones. (A single write of a record in place is
// not enough: the kernel may end a write between two pages when the process is
// killed, and a record crossing a page boundary is then left part old, part new.)
// The one write into the schedule file itself is an append past its last record,
// flushed at once; a kill or power loss in its middle leaves at most an incomplete
// record at the end, which is never counted, and the next append overwrites it.
namespace vemra {

class MainWindowModel;
class Prompter;

class ScheduleStore {
 public:
  // What the store needs of the program around it.
  struct Program {
    // Asks the exit question of the "終了" item; true when the program has ended.
    std::function<bool()> askToExit;
    // Closes the main window as its close button does: the program ends.
    std::function<void()> closeMainWindow;
  };

  ScheduleStore(MainWindowModel& window, FileLayer& files, Prompter& prompter, Program program);
  // Closes the open file, storing nothing: the program ends without a store.
  ~ScheduleStore();
  ScheduleStore(const ScheduleStore&) = delete;
  ScheduleStore& operator=(const ScheduleStore&) = delete;

  const ScheduleRecord& recordBuffer() const { return recordBuffer_; }
  const ScheduleRecord& loadedRecord() const { return loadedRecord_; }
  qint64 currentRecord() const { return currentRecord_; }
  qint64 recordCount() const { return recordCount_; }
  // The name as typed, upper-cased and trimmed: the caption's.
  const QString& filePath() const { return filePath_; }
  // The file the name was found to be (letter case resolved, absolute): the one
  // opened, locked, rewritten and deleted.
  const QString& openPath() const { return openPath_; }
  FileLayer::Handle fileNumber() const { return fileNumber_; }

  // Record transfer.
  void buildRecordFromWindow();
  // False when the record could not be read (reported); the window is unchanged.
  bool loadCurrentRecord();
  // False when the changed record could not be written (reported).
  bool saveIfChanged();
  void showRecordCaption();
  // False when the record could not be written (reported); nothing moved.
  bool appendWindowAsRecord();
  void afterFileOpened();

  // The file commands: "ファイルの保存又は開く" and "名前を付けて保存".
  void saveOrOpen();
  void saveAs();
  // Opens the named file for records of 660 bytes. Returns the handle, or 0 when
  // the file was not opened; on success `openPath` names the file opened.
  FileLayer::Handle openScheduleFile(const QString& name, bool ask, QString* openPath);
  // What the file error box decided, as the codes 0, 2 and 3 of the error report.
  enum class ErrorOutcome : qint16 {
    Retry = 0,      // the user chose Retry: the failed step runs again
    GaveUp = 2,     // the user chose OK or Cancel or closed the box
    NotListed = 3,  // the condition has no message, and nothing was shown
  };
  // Shows the box for `condition` and says what the user decided.
  ErrorOutcome reportFileError(FileError condition);
  // Stores the open file anew, cut to `recordCount` records. False when it failed
  // (reported): the file then keeps all its records and stays open.
  bool rewriteThroughTempFile();

  // The record commands.
  void previousRecord();
  void nextRecord();
  void appendRecord();
  void deleteRecord();
  void deleteFile();

 private:
  // Records [first, last] of the open file, numbered from 1, or, where `bytes` is
  // given, those bytes (whole records) in their place.
  struct Span {
    qint64 first;
    qint64 last;
    const QByteArray* bytes = nullptr;
  };

  void fileCommand(bool saveAs);
  // Stores the file before it is left: the change check and the rewrite to
  // `recordCount` records as one rewrite, or none when nothing changed and the file
  // holds its counted records only. False when a changed record could not be stored
  // (reported); a failed cut has been reported and loses no record.
  bool storeBeforeLeaving();
  // The current record encoded, when the window holds edits of it not yet stored.
  std::optional<QByteArray> changedRecord();
  // The open file rewritten to `recordCount` records with `changed` as the current one.
  bool rewriteWithChanged(const QByteArray& changed);
  // True when the file's length is that of its counted records, nothing past them.
  bool holdsCountedRecordsOnly();
  // Runs a file step, and again while the error box says Retry.
  FileError retrying(const std::function<FileError()>& step);
  bool readRecord(qint64 number, ScheduleRecord* record);
  // Writes `record` after the last record and flushes it.
  bool writeAfterLast(const ScheduleRecord& record);
  bool showRecord(qint64 number);
  bool rewrite(const std::vector<Span>& spans);
  void closeFile();

  MainWindowModel& window_;
  FileLayer& files_;
  Prompter& prompter_;
  Program program_;

  ScheduleRecord recordBuffer_;
  ScheduleRecord loadedRecord_;
  qint64 currentRecord_ = 0;
  qint64 recordCount_ = 0;
  QString filePath_;
  QString openPath_;
  FileLayer::Handle fileNumber_ = 0;
};

}  // namespace vemra
