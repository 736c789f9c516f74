#include "tests/support/faulty_file_layer.h"

#include <algorithm>
#include <cstdlib>

namespace vemra::test {

// The count starts now: 2 lets the next call of the step pass and fails the one after. 0 fails
// every call until clearFaults.
void FaultyFileLayer::failAt(Step step, int occurrence, FileError error) {
  faults_.push_back({step, occurrence, occurrence == 0, error});
}

// The bytes are counted over all writes together, not for each one.
void FaultyFileLayer::failWritesAfter(qint64 bytes, FileError error) {
  writeLimit_ = bytes;
  writeLimitError_ = error;
  crashInWrite_ = false;
}

// 1 means the very next call of any step. startCounting does not disturb this count.
void FaultyFileLayer::crashBeforeCall(int call) {
  crashCall_ = call;
  callsSinceCrashSet_ = 0;
}

void FaultyFileLayer::crashInWriteAfter(qint64 bytes) {
  writeLimit_ = bytes;
  crashInWrite_ = true;
}

void FaultyFileLayer::clearFaults() {
  faults_.clear();
  crashCall_ = 0;
  // -1 is no limit, while 0 would stop the next write that has any bytes.
  writeLimit_ = -1;
  crashInWrite_ = false;
}

void FaultyFileLayer::startCounting() { steps_.clear(); }

FileError FaultyFileLayer::enter(Step step) {
  steps_.push_back(step);
  // _Exit runs no destructors, so open handles and temporary files are left as a kill would leave
  // them.
  if (crashCall_ > 0 && ++callsSinceCrashSet_ == crashCall_) std::_Exit(kCrashExitCode);
  // Every fault of this step counts the call, so that several can wait for later calls.
  FileError error = FileError::None;
  for (Fault& fault : faults_) {
    if (fault.step != step) continue;
    // Faults on Sync for calls 1 and 3: the first call fires one and brings the other down to 2,
    // so that one still fires on the third.
    const bool fires = fault.always || --fault.remaining == 0;
    if (fires && error == FileError::None) error = fault.error;
  }
  // Removed after the loop, since erasing inside it would invalidate its iterator.
  faults_.erase(std::remove_if(faults_.begin(), faults_.end(),
                               [](const Fault& f) { return !f.always && f.remaining <= 0; }),
                faults_.end());
  return error;
}

FileError FaultyFileLayer::open(const QString& path, bool create, Handle* handle) {
  *handle = 0;
  if (const FileError e = enter(Step::Open); e != FileError::None) return e;
  return inner_.open(path, create, handle);
}

FileError FaultyFileLayer::createTemporary(const QString& path, Handle* handle) {
  *handle = 0;
  if (const FileError e = enter(Step::CreateTemporary); e != FileError::None) return e;
  return inner_.createTemporary(path, handle);
}

FileError FaultyFileLayer::read(Handle handle, qint64 offset, char* data, qint64 size) {
  if (const FileError e = enter(Step::Read); e != FileError::None) return e;
  return inner_.read(handle, offset, data, size);
}

FileError FaultyFileLayer::write(Handle handle, qint64 offset, const char* data, qint64 size) {
  if (const FileError e = enter(Step::Write); e != FileError::None) return e;
  // With a limit of 700, a write of 660 passes and leaves 40, and the next one is cut after 40
  // bytes.
  if (writeLimit_ < 0 || size <= writeLimit_) {
    if (writeLimit_ >= 0) writeLimit_ -= size;
    return inner_.write(handle, offset, data, size);
  }
  // The limit falls inside this write: its first part reaches the file.
  const qint64 part = writeLimit_;
  // Used up, so later writes fail too.
  writeLimit_ = 0;
  if (part > 0) inner_.write(handle, offset, data, part);
  if (crashInWrite_) std::_Exit(kCrashExitCode);
  return writeLimitError_;
}

FileError FaultyFileLayer::sync(Handle handle) {
  if (const FileError e = enter(Step::Sync); e != FileError::None) return e;
  return inner_.sync(handle);
}

FileError FaultyFileLayer::length(Handle handle, qint64* bytes) {
  if (const FileError e = enter(Step::Length); e != FileError::None) return e;
  return inner_.length(handle, bytes);
}

FileError FaultyFileLayer::copyOwnerAndMode(Handle from, Handle to) {
  if (const FileError e = enter(Step::CopyOwnerAndMode); e != FileError::None) return e;
  return inner_.copyOwnerAndMode(from, to);
}

void FaultyFileLayer::close(Handle handle) {
  // Close returns nothing, so a fault set for it has no effect and the handle is still closed.
  enter(Step::Close);
  inner_.close(handle);
}

FileError FaultyFileLayer::rename(const QString& from, const QString& to) {
  if (const FileError e = enter(Step::Rename); e != FileError::None) return e;
  return inner_.rename(from, to);
}

FileError FaultyFileLayer::syncDirectory(const QString& path) {
  if (const FileError e = enter(Step::SyncDirectory); e != FileError::None) return e;
  return inner_.syncDirectory(path);
}

FileError FaultyFileLayer::remove(const QString& path) {
  if (const FileError e = enter(Step::Remove); e != FileError::None) return e;
  return inner_.remove(path);
}

FileLayer::Kind FaultyFileLayer::kind(const QString& path) {
  enter(Step::Kind);
  return inner_.kind(path);
}

FileError FaultyFileLayer::list(const QString& directory, QStringList* names) {
  if (const FileError e = enter(Step::List); e != FileError::None) return e;
  return inner_.list(directory, names);
}

FileError FaultyFileLayer::target(const QString& path, QString* resolved) {
  if (const FileError e = enter(Step::Target); e != FileError::None) return e;
  return inner_.target(path, resolved);
}

FileError FaultyFileLayer::resolve(const QString& path, Resolution* resolution) {
  *resolution = {};
  if (const FileError e = enter(Step::Resolve); e != FileError::None) return e;
  return inner_.resolve(path, resolution);
}

}  // namespace vemra::test
