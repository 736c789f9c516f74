#include "calendar/export_file.h"

#include "calendar/calendar_texts.h"

#include "platform/file_layer.h"
#include "platform/prompter.h"

namespace vemra {
namespace {

bool tell(Prompter& prompter, const QString& text) {
  prompter.message({text, calendar_text::title(), Buttons::Ok, Icon::Exclamation});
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
    return tell(prompter, calendar_text::notWrittenText(files.absolute(path), e, false));
  if (!where.refusedLink.isEmpty())
    return tell(prompter, calendar_text::refusedLinkText(where.refusedLink));

  const QString& target = where.resolved;
  const FileLayer::Kind kind = files.kind(target);
  if (kind == FileLayer::Kind::Missing && where.throughLink)
    return tell(prompter, calendar_text::danglingLinkText(files.absolute(path), target));
  if (kind == FileLayer::Kind::Directory || kind == FileLayer::Kind::Other)
    return tell(prompter, calendar_text::notAFileText(target));
  const bool existed = kind == FileLayer::Kind::File;
  if (existed &&
      prompter.message({calendar_text::replaceText(files.absolute(path), target, where.throughLink),
                        calendar_text::title(), Buttons::YesNo, Icon::Exclamation}) != Answer::Yes)
    return false;

  if (const FileError e = replaceWhole(files, target, existed, bytes); e != FileError::None)
    return tell(prompter, calendar_text::notWrittenText(target, e, existed));
  if (const FileError e = files.syncDirectory(directoryOf(target)); e != FileError::None)
    tell(prompter, calendar_text::unflushedText(target, e));
  return true;
}

}  // namespace vemra
