#include "calendar/export_file.h"

#include "platform/file_layer.h"
#include "platform/prompter.h"

namespace vemra {
namespace {

// The export's boxes: every text it shows is here.
const QString kTitle = QStringLiteral("カレンダー");

QString refusedLinkText(const QString& link) {
  return QStringLiteral(
             "%1 は、ほかのユーザーが共有のフォルダーに置いたリンクです。"
             "リンクの先には書き出しません。")
      .arg(link);
}

QString danglingLinkText(const QString& link, const QString& missing) {
  return QStringLiteral(
             "%1 は、まだないファイル %2 へのリンクです。リンクの先にファイルを作ることは"
             "しません。作るときは %2 を選んでください。")
      .arg(link, missing);
}

QString notAFileText(const QString& target) {
  return QStringLiteral("%1 はファイルではありません。書き出しません。").arg(target);
}

QString replaceText(const QString& path, const QString& target, bool throughLink) {
  if (!throughLink) return QStringLiteral("%1 はすでにあります。置き換えますか?").arg(target);
  return QStringLiteral("%1 はリンクで、その先のファイル %2 はすでにあります。%2 を置き換えますか?")
      .arg(path, target);
}

QString reasonText(FileError error) {
  switch (error) {
    case FileError::DiskFull:
      return QStringLiteral("ディスクがいっぱいです。");
    case FileError::AccessMode:
      return QStringLiteral("書き込む権限がありません。");
    case FileError::PathNotFound:
      return QStringLiteral("フォルダーがありません。");
    case FileError::AlreadyOpen:
      return QStringLiteral("ほかのプログラムが使っています。");
    case FileError::BadFileName:
      return QStringLiteral("このファイル名は使えません。");
    case FileError::DeviceUnavailable:
    case FileError::DiskNotReady:
      return QStringLiteral("ディスクの読み書きに失敗しました。");
    case FileError::None:
    case FileError::ReadPastEnd:
    case FileError::Unlisted:
      break;
  }
  return QStringLiteral("書き込みに失敗しました。");
}

// A failure before the rename: nothing of the old file has changed.
QString notWrittenText(const QString& target, FileError error, bool existed) {
  return QStringLiteral("%1 に書き出せません。%2\n%3")
      .arg(target, reasonText(error),
           existed ? QStringLiteral("元のファイルはそのままです。")
                   : QStringLiteral("ファイルは作られていません。"));
}

// The new file is in place, but its name may not survive a power loss.
QString unflushedText(const QString& target, FileError error) {
  return QStringLiteral(
             "%1 に書き出しましたが、フォルダーをディスクに保存できませんでした。%2\n"
             "すぐに電源が切れると、書き出す前の状態に戻ることがあります。")
      .arg(target, reasonText(error));
}

bool tell(Prompter& prompter, const QString& text) {
  prompter.message({text, kTitle, Buttons::Ok, Icon::Exclamation});
  return false;
}

QString directoryOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The temporary file's name beside the target: one per target, so that the next
// export of the same file removes what a crash left.
QString temporaryFor(const QString& target) {
  const qsizetype slash = target.lastIndexOf(u'/');
  return target.left(slash + 1) + u'.' + target.mid(slash + 1) + QStringLiteral(".vemra-tmp");
}

// Writes the target anew; the error of the first step that failed, None when the
// new file has its name. The directory is flushed by the caller.
FileError replaceWhole(FileLayer& files, const QString& target, bool existed,
                       const QByteArray& bytes) {
  const QString temporary = temporaryFor(target);
  FileLayer::Handle out = 0;
  if (const FileError e = files.createTemporary(temporary, &out); e != FileError::None) return e;
  const auto abandon = [&](FileError error) {
    files.close(out);
    files.remove(temporary);  // should this fail, the next export of the file removes it
    return error;
  };
  if (existed) {
    // The replaced file keeps its permission bits; one that cannot be opened for
    // writing (read-only, or held by another program) is not replaced.
    FileLayer::Handle old = 0;
    if (const FileError e = files.open(target, false, &old); e != FileError::None)
      return abandon(e);
    const FileError copied = files.copyOwnerAndMode(old, out);
    files.close(old);
    if (copied != FileError::None) return abandon(copied);
  }
  if (const FileError e = files.write(out, 0, bytes.constData(), bytes.size());
      e != FileError::None)
    return abandon(e);
  if (const FileError e = files.sync(out); e != FileError::None) return abandon(e);
  if (const FileError e = files.rename(temporary, target); e != FileError::None) return abandon(e);
  files.close(out);
  return FileError::None;
}

}  // namespace

bool exportCalendarFile(FileLayer& files, Prompter& prompter, const QString& path,
                        const QByteArray& bytes) {
  FileLayer::Resolution where;
  if (const FileError e = files.resolve(path, &where); e != FileError::None)
    return tell(prompter, notWrittenText(files.absolute(path), e, false));
  if (!where.refusedLink.isEmpty()) return tell(prompter, refusedLinkText(where.refusedLink));

  const QString& target = where.resolved;
  const FileLayer::Kind kind = files.kind(target);
  if (kind == FileLayer::Kind::Missing && where.throughLink)
    return tell(prompter, danglingLinkText(files.absolute(path), target));
  if (kind == FileLayer::Kind::Directory || kind == FileLayer::Kind::Other)
    return tell(prompter, notAFileText(target));
  const bool existed = kind == FileLayer::Kind::File;
  if (existed && prompter.message({replaceText(files.absolute(path), target, where.throughLink),
                                   kTitle, Buttons::YesNo, Icon::Exclamation}) != Answer::Yes)
    return false;

  if (const FileError e = replaceWhole(files, target, existed, bytes); e != FileError::None)
    return tell(prompter, notWrittenText(target, e, existed));
  if (const FileError e = files.syncDirectory(directoryOf(target)); e != FileError::None)
    tell(prompter, unflushedText(target, e));
  return true;
}

}  // namespace vemra
