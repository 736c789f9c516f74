// The rewrite: the open schedule file stored anew through the temporary file.
//
// The schedule file itself is never written here. The records go into
// "~~Tmp~~.Tmp" beside it (beside its target, when the name is a symbolic link, so
// that the link stays a link), created exclusively and locked, then flushed, given
// the schedule file's owner and permission bits, renamed over it, and the directory
// is flushed. A crash before the rename leaves the old file whole and a leftover
// temporary file, which the next rewrite removes; a crash after it leaves the new
// file whole. The lock is on the new file before it has the schedule file's name, so
// no other Vemra can open it in between, and the store goes on with that same handle
// instead of opening the name again.
#include "store/file_name.h"
#include "store/schedule_store.h"

#include <algorithm>

namespace vemra {
namespace {

// Records copied per read and write: about a mebibyte, whole records only. The
// records travel as raw bytes, never through the codec, so that the rewrite costs
// about what a plain copy of the file does.
constexpr qint64 kBlockRecords = 1600;

}  // namespace

bool ScheduleStore::rewriteThroughTempFile() {
  if (fileNumber_ == 0) return true;
  if (recordCount_ < 1) return rewrite({});
  return rewrite({Span{1, recordCount_}});
}

bool ScheduleStore::rewrite(const std::vector<Span>& spans) {
  QString target;
  if (retrying([&] { return files_.target(openPath_, &target); }) != FileError::None) return false;
  // Written through itself, the file would be removed as a leftover.
  if (store::isTemporaryName(openPath_) || store::isTemporaryName(target)) {
    reportFileError(FileError::BadFileName);
    return false;
  }
  const QString directory = store::directoryOf(target);
  const QString temporary = directory + u'/' + QString::fromUtf16(store::kTemporaryName);

  FileLayer::Handle out = 0;
  if (retrying([&] { return files_.createTemporary(temporary, &out); }) != FileError::None)
    return false;
  const auto abandon = [&] {
    files_.close(out);
    files_.remove(temporary);  // should this fail, the next rewrite removes it
    return false;
  };
  if (retrying([&] { return files_.copyOwnerAndMode(fileNumber_, out); }) != FileError::None)
    return abandon();

  std::vector<char> block(static_cast<size_t>(kBlockRecords * kRecordBytes));
  qint64 written = 0;
  for (const Span& span : spans) {
    if (span.bytes) {
      if (retrying([&] {
            return files_.write(out, written, span.bytes->constData(), span.bytes->size());
          }) != FileError::None)
        return abandon();
      written += span.bytes->size();
      continue;
    }
    for (qint64 first = span.first; first <= span.last; first += kBlockRecords) {
      const qint64 bytes = std::min(kBlockRecords, span.last - first + 1) * kRecordBytes;
      const qint64 from = (first - 1) * kRecordBytes;
      if (retrying([&] { return files_.read(fileNumber_, from, block.data(), bytes); }) !=
              FileError::None ||
          retrying([&] { return files_.write(out, written, block.data(), bytes); }) !=
              FileError::None)
        return abandon();
      written += bytes;
    }
  }
  if (retrying([&] { return files_.sync(out); }) != FileError::None ||
      retrying([&] { return files_.rename(temporary, target); }) != FileError::None)
    return abandon();

  files_.close(fileNumber_);
  fileNumber_ = out;
  // The new file is in place. Should the directory not be flushed, a power loss
  // may bring the old file back, whole; the error has been shown.
  retrying([&] { return files_.syncDirectory(directory); });
  return true;
}

}  // namespace vemra
