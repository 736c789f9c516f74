#pragma once

#include <QString>
#include <QStringList>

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
  AccessMode,  // cannot be opened for reading and writing, or not a regular file
  AlreadyOpen,
  ReadPastEnd,
  Unlisted,
};

// The small file layer the schedule store works through, so that tests can make any
// step fail. Paths are absolute or relative to the layer's working directory.
// Offsets and lengths are 64-bit. Every call either does its whole work or fails
// with a condition and leaves nothing open.
class FileLayer {
 public:
  using Handle = int;  // 0 is no file

  enum class Kind { Missing, File, Directory, Other };

  // Where a path leads, its symbolic links followed one by one.
  struct Resolution {
    // Absolute and free of links; its last name may be missing. Empty when refused.
    QString resolved;
    // The path's last name is a link (or a chain of them) that leads to `resolved`.
    bool throughLink = false;
    // A link the rule below does not follow; nothing else is set then.
    QString refusedLink;
  };

  virtual ~FileLayer() = default;

  // Opens a regular file for reading and writing, creating it empty when `create`
  // and it does not exist, and holds an exclusive advisory lock on it while it stays
  // open: a file that another holder has locked gives AlreadyOpen. Anything that is
  // not a regular file is refused with AccessMode before a byte is read.
  virtual FileError open(const QString& path, bool create, Handle* handle) = 0;
  // Creates `path` exclusively, locked. A file of that name that nobody holds is
  // a leftover: it is removed first. One that another holder has locked gives
  // AlreadyOpen.
  virtual FileError createTemporary(const QString& path, Handle* handle) = 0;

  // Reads exactly `size` bytes at `offset`; fewer bytes in the file give ReadPastEnd.
  virtual FileError read(Handle handle, qint64 offset, char* data, qint64 size) = 0;
  // Writes `size` bytes at `offset` in one call of the system (more only when the
  // system writes a part and must be asked again).
  virtual FileError write(Handle handle, qint64 offset, const char* data, qint64 size) = 0;
  // Flushes the file's data (and the length needed to read it back) to the disk.
  virtual FileError sync(Handle handle) = 0;
  virtual FileError length(Handle handle, qint64* bytes) = 0;
  // Gives `to` the permission bits of `from`, and its owner when the process may.
  virtual FileError copyOwnerAndMode(Handle from, Handle to) = 0;
  // Closes the file and drops its lock. Closing 0 does nothing.
  virtual void close(Handle handle) = 0;

  // Renames `from` over `to` in one step.
  virtual FileError rename(const QString& from, const QString& to) = 0;
  // Flushes a directory, so that a rename in it survives a power loss.
  virtual FileError syncDirectory(const QString& path) = 0;
  virtual FileError remove(const QString& path) = 0;

  // What `path` names, following symbolic links.
  virtual Kind kind(const QString& path) = 0;
  // The names in a directory, without "." and "..".
  virtual FileError list(const QString& directory, QStringList* names) = 0;
  // The absolute path of the file `path` names, with every symbolic link followed.
  virtual FileError target(const QString& path, QString* resolved) = 0;
  // Follows the links of `path` the way the kernel does, under the kernel's rule
  // for links in shared directories (fs.protected_symlinks) whatever the system is
  // set to: a link in a directory that is both sticky and world-writable is followed
  // only when the process's effective user owns the link or the link's owner owns
  // the directory. Other users cannot then point a name in /tmp at the user's files.
  // A missing directory on the way is PathNotFound; a loop of links is BadFileName.
  virtual FileError resolve(const QString& path, Resolution* resolution) = 0;
  // `path` made absolute against the working directory, not otherwise changed.
  virtual QString absolute(const QString& path) const = 0;
};

}  // namespace vemra
