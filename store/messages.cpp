/*
 * Builds the store's message boxes as plain MessageBox values; nothing is shown here. The callers
 * pass them to the prompter and act on the answer, so the buttons chosen here decide which answers
 * a caller can get. File errors come from a table, the other boxes from one function each.
 */
#include "store/messages.h"

#include "core/cell_text.h"

namespace vemra::store {
namespace {

// The record buttons' boxes name no title of their own and show the program's.
const QString kProgramTitle = QStringLiteral("Vemra");

struct FileErrorRow {
  FileError condition;
  const char16_t* text;
  Buttons buttons;
};

// Only the first row offers Retry; the other conditions can merely be acknowledged. A condition
// without a row gets no box, so a new FileError value needs a row here to be reported with a text.
const FileErrorRow kFileErrors[] = {
    {FileError::DeviceUnavailable, u"ﾃﾞﾊﾞｲｽが準備されていません。", Buttons::RetryCancel},
    {FileError::DiskNotReady, u"ﾃﾞｨｽｸが準備されていません。", Buttons::Ok},
    {FileError::DiskFull, u"ﾃﾞｨｽｸがいっぱいです。", Buttons::Ok},
    {FileError::BadFileName, u"ﾌｧｲﾙ名が正しくありません。", Buttons::Ok},
    {FileError::PathNotFound, u"指定されたﾊﾟｽが存在しません。", Buttons::Ok},
    {FileError::AccessMode, u"このｱｸｾｽ ﾓｰﾄﾞではﾌｧｲﾙを開けません。", Buttons::Ok},
    {FileError::AlreadyOpen, u"ﾌｧｲﾙは既に開いています。", Buttons::Ok},
    {FileError::ReadPastEnd,
     u"このﾌｧｲﾙの EOF 記号が標準と異なります。"
     u"または EOF 記号を越えてﾃﾞｰﾀを"
     u"読み込もうとしました。",
     Buttons::Ok},
};

}  // namespace

const QString kFileNamePrompt =
    QStringLiteral("作成するﾌｧｲﾙまたは開くﾌｧｲﾙのﾌｧｲﾙ名を入力してください。");
const QString kFileNameTitle = QStringLiteral("ﾌｧｲﾙ名の入力");

std::optional<MessageBox> fileErrorMessage(FileError condition) {
  for (const FileErrorRow& row : kFileErrors) {
    if (row.condition == condition)
      return MessageBox{QString::fromUtf16(row.text), QStringLiteral("ﾌｧｲﾙ ｴﾗｰ"), row.buttons,
                        Icon::Exclamation};
  }
  // Callers must handle this empty result, which is how a condition outside the table is told.
  return std::nullopt;
}

// The name goes in front of the sentence unchanged. Opening goes on only with Ok, so a cancel
// creates no file.
MessageBox createFileQuestion(const QString& name) {
  return {
      name + QStringLiteral("というﾌｧｲﾙは存在しません。") + QStringLiteral("新たに作成しますか ?"),
      QStringLiteral("ﾌｧｲﾙの作成 ?"), Buttons::OkCancel, Icon::None};
}

MessageBox noRecordBeforeFirst() {
  return {QStringLiteral("1 より小さいﾚｺｰﾄﾞはありません。"), kProgramTitle, Buttons::Ok,
          Icon::None};
}

MessageBox noRecordAfter(qint64 recordCount) {
  return {signSpaced(recordCount) + QStringLiteral("より大きいデータはありません。") +
              QStringLiteral(" 新しいデータを追加できます。"),
          kProgramTitle, Buttons::Ok, Icon::None};
}

// Deleting the only record shows this notice first and then still asks deleteRecordQuestion, so it
// needs no Cancel of its own.
MessageBox lastRecordNotice() {
  return {QStringLiteral("このﾌｧｲﾙの最後のデータです。"), QStringLiteral("最後のデータです。"),
          Buttons::Ok, Icon::None};
}

MessageBox deleteRecordQuestion() {
  return {QStringLiteral("データを削除しますか？ "), QStringLiteral("データの削除"),
          Buttons::OkCancel, Icon::Information};
}

// Ok here leads to the file's removal and the end of the program, and any other answer leaves both
// as they are.
MessageBox deleteFileQuestion() {
  return {QStringLiteral("このﾌｧｲﾙを削除しますか？、") +
              QStringLiteral(" [OK] ﾎﾞﾀﾝを選択するとﾌｧｲﾙが削除されます。"),
          QStringLiteral("ﾌｧｲﾙを削除"), Buttons::OkCancel, Icon::Information};
}

}  // namespace vemra::store
