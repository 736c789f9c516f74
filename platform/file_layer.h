#pragma once

#include <QString>

namespace vemra {

// The conditions a failed file step ends in, as the schedule file's error box knows
// them; Unlisted is a failure the box has no message for.
enum class FileError {
  None,
  DeviceUnavailable,  // "ﾃﾞﾊﾞｲｽが準備されていません。", Retry and Cancel
  DiskNotReady,
  DiskFull,
  BadFileName,  // also a bad handle
  PathNotFound,
  AccessMode,   // cannot be opened for reading and writing, or not a regular file
  AlreadyOpen,
  ReadPastEnd,
  Unlisted,
};

// The small file layer the schedule store works through, so that tests can make any
// step fail. Offsets and lengths are 64-bit.
class FileLayer {
 public:
  using Handle = int;  // 0 is no file

  virtual ~FileLayer() = default;
  // Opens a file for reading and writing, creating it empty when it does not exist.
  virtual FileError open(const QString& path, Handle* handle) = 0;
  virtual FileError read(Handle handle, qint64 offset, char* data, qint64 size) = 0;
  virtual FileError write(Handle handle, qint64 offset, const char* data, qint64 size) = 0;
  virtual FileError length(Handle handle, qint64* bytes) = 0;
  virtual void close(Handle handle) = 0;
  virtual bool exists(const QString& path) = 0;
  virtual FileError remove(const QString& path) = 0;
  // Puts `from` in the place of `to` in one step.
  virtual FileError replace(const QString& from, const QString& to) = 0;
};

}  // namespace vemra
