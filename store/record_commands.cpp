// The record buttons "前のﾃﾞｰﾀ", "次のﾃﾞｰﾀ" and the File menu's "ファイルにデータを追加",
// "データの削除" and "ファイルの削除".
#include "main_window/main_window.h"
#include "platform/prompter.h"
#include "store/messages.h"
#include "store/schedule_store.h"

namespace vemra {

void ScheduleStore::previousRecord() {
  // Edits that cannot be stored stay in the window.
  if (!saveIfChanged()) return;
  qint64 number = currentRecord_;
  if (currentRecord_ == 1)
    prompter_.message(store::noRecordBeforeFirst());
  else
    --number;  // from 0, after the only record was deleted, to -1: nothing is read
  showRecord(number);
}

void ScheduleStore::nextRecord() {
  // No change check: moving on discards edits that were not stored.
  qint64 number = currentRecord_;
  if (currentRecord_ == recordCount_) {
    prompter_.message(store::noRecordAfter(recordCount_));
    window_.menuItem(u"MNU1").setVisible(true);
  } else {
    window_.menuItem(u"MNU1").setVisible(false);
    ++number;
  }
  showRecord(number);
}

void ScheduleStore::appendRecord() { appendWindowAsRecord(); }

void ScheduleStore::deleteRecord() {
  if (fileNumber_ == 0) return;
  if (recordCount_ == 1) {
    prompter_.message(store::lastRecordNotice());
    window_.menuItem(u"MNU3").setVisible(true);
  }
  if (currentRecord_ < 1 || currentRecord_ > recordCount_) return;
  if (prompter_.message(store::deleteRecordQuestion()) != Answer::Ok) return;

  // The new sequence of records goes only through the rewrite: nothing moves inside
  // the schedule file, which holds all its old records until the new file replaces it.
  const qint64 deleted = currentRecord_;
  std::vector<Span> spans;
  if (deleted > 1) spans.push_back({1, deleted - 1});
  if (deleted < recordCount_) spans.push_back({deleted + 1, recordCount_});
  if (!rewrite(spans)) return;
  --recordCount_;
  if (currentRecord_ > recordCount_) currentRecord_ = recordCount_;
  loadCurrentRecord();
}

void ScheduleStore::deleteFile() {
  if (fileNumber_ == 0) return;
  if (prompter_.message(store::deleteFileQuestion()) != Answer::Ok) return;
  // Removed while still locked, so that no other Vemra opens it in between. A
  // failure is ignored: the program ends all the same.
  files_.remove(openPath_);
  closeFile();
  program_.closeMainWindow();
}

}  // namespace vemra
