// The store itself: its life, the file error report and the retrying of a failed
// file step that every command shares, and closing the open file.
#include "store/schedule_store.h"

#include "platform/prompter.h"
#include "store/messages.h"

namespace vemra {

ScheduleStore::ScheduleStore(MainWindowModel& window, FileLayer& files, Prompter& prompter,
                             Program program)
    : window_(window), files_(files), prompter_(prompter), program_(std::move(program)) {}

ScheduleStore::~ScheduleStore() { files_.close(fileNumber_); }

ScheduleStore::ErrorOutcome ScheduleStore::reportFileError(FileError condition) {
  const std::optional<MessageBox> box = store::fileErrorMessage(condition);
  if (!box) return ErrorOutcome::NotListed;
  return prompter_.message(*box) == Answer::Retry ? ErrorOutcome::Retry : ErrorOutcome::GaveUp;
}

FileError ScheduleStore::retrying(const std::function<FileError()>& step) {
  for (;;) {
    const FileError error = step();
    if (error == FileError::None || reportFileError(error) != ErrorOutcome::Retry) return error;
  }
}

void ScheduleStore::closeFile() {
  files_.close(fileNumber_);
  fileNumber_ = 0;
  openPath_.clear();
}

}  // namespace vemra
