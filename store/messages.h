#pragma once

#include "platform/file_layer.h"
#include "platform/prompter.h"

// Every text the schedule file store shows, in one place.
namespace vemra::store {

// The input box of both file commands.
extern const QString kFileNamePrompt;
extern const QString kFileNameTitle;

// The file error box for a condition, or nothing for one it has no message for.
std::optional<MessageBox> fileErrorMessage(FileError condition);

// "Create it?" for a missing file, naming it as typed.
MessageBox createFileQuestion(const QString& name);

MessageBox noRecordBeforeFirst();
MessageBox noRecordAfter(qint64 recordCount);
MessageBox lastRecordNotice();
MessageBox deleteRecordQuestion();
MessageBox deleteFileQuestion();

}  // namespace vemra::store
