#pragma once

#include "platform/file_layer.h"

#include <vector>

namespace vemra::test {

// A file layer that passes every call to a real one and fails on command: a given
// call of a step with a given condition, writes after a number of bytes, or a crash
// of the whole process (as a kill would end it) before a given call or inside a
// write. A failed call does nothing.
class FaultyFileLayer final : public FileLayer {
 public:
  enum class Step {
    Open,
    CreateTemporary,
    Read,
    Write,
    Sync,
    Length,
    CopyOwnerAndMode,
    Close,
    Rename,
    SyncDirectory,
    Remove,
    Kind,
    List,
    Target,
    Resolve,
  };
  // The exit code of a crashed process.
  static constexpr int kCrashExitCode = 86;

  explicit FaultyFileLayer(FileLayer& inner) : inner_(inner) {}

  // The `occurrence`-th call of `step` from now on (1 for the next) fails with
  // `error`; occurrence 0 makes every call of it fail.
  void failAt(Step step, int occurrence, FileError error);
  // Once `bytes` more bytes have been written, writes fail with `error`; the write
  // that crosses the limit writes its first part.
  void failWritesAfter(qint64 bytes, FileError error);
  // The process ends at once, before the `call`-th call of any step from now on.
  void crashBeforeCall(int call);
  // The process ends inside a write, once `bytes` more bytes have been written.
  void crashInWriteAfter(qint64 bytes);
  void clearFaults();

  // Every call since the last `startCounting`, in order.
  const std::vector<Step>& steps() const { return steps_; }
  void startCounting();

  FileError open(const QString& path, bool create, Handle* handle) override;
  FileError createTemporary(const QString& path, Handle* handle) override;
  FileError read(Handle handle, qint64 offset, char* data, qint64 size) override;
  FileError write(Handle handle, qint64 offset, const char* data, qint64 size) override;
  FileError sync(Handle handle) override;
  FileError length(Handle handle, qint64* bytes) override;
  FileError copyOwnerAndMode(Handle from, Handle to) override;
  void close(Handle handle) override;
  FileError rename(const QString& from, const QString& to) override;
  FileError syncDirectory(const QString& path) override;
  FileError remove(const QString& path) override;
  Kind kind(const QString& path) override;
  FileError list(const QString& directory, QStringList* names) override;
  FileError target(const QString& path, QString* resolved) override;
  FileError resolve(const QString& path, Resolution* resolution) override;
  QString absolute(const QString& path) const override { return inner_.absolute(path); }

 private:
  struct Fault {
    Step step;
    int remaining;  // calls to go, counting the one that fails
    bool always;
    FileError error;
  };
  // Counts the call, crashes when told; the error it must fail with, or None.
  FileError enter(Step step);

  FileLayer& inner_;
  std::vector<Fault> faults_;
  std::vector<Step> steps_;
  int crashCall_ = 0;  // 0: none
  int callsSinceCrashSet_ = 0;
  qint64 writeLimit_ = -1;
  FileError writeLimitError_ = FileError::None;
  bool crashInWrite_ = false;
};

}  // namespace vemra::test
