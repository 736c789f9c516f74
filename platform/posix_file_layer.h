#pragma once

#include "platform/file_layer.h"

namespace vemra {

// The system's error numbers as the conditions of the file error box. One table in
// posix_file_layer.cpp; a number it does not list is Unlisted: no message is shown
// and the name is asked for again.
FileError fileErrorOf(int errorNumber);

// The file layer on POSIX calls. Handles are the system's descriptors. Locks are
// `flock` locks: they belong to the open file, not to the process, so they survive
// any other descriptor of the same file being closed (an `fcntl` lock would not),
// and a second open of the same file, in this process or another, is refused.
class PosixFileLayer final : public FileLayer {
 public:
  // Relative paths are taken from `workingDirectory`.
  explicit PosixFileLayer(QString workingDirectory);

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
  QString absolute(const QString& path) const override;

 private:
  QByteArray native(const QString& path) const;

  QString workingDirectory_;
};

}  // namespace vemra
