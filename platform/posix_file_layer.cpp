#include "platform/posix_file_layer.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vemra {
namespace {

struct ErrnoCondition {
  int number;
  FileError condition;
};

// Which system error becomes which message. Every number not listed here is
// Unlisted, which shows nothing and asks for the name again; among them EMFILE and
// ENFILE (too many open files), ENOMEM, EOVERFLOW, ESTALE (a vanished network
// file), EXDEV, EEXIST and ENOTEMPTY, none of which the user can mend by typing.
constexpr ErrnoCondition kErrnoConditions[] = {
    // An I/O error or a device that went away: the user may reconnect it and retry.
    {EIO, FileError::DeviceUnavailable},
    {ENXIO, FileError::DeviceUnavailable},
    {ENODEV, FileError::DeviceUnavailable},
    {ENOMEDIUM, FileError::DiskNotReady},
    {EMEDIUMTYPE, FileError::DiskNotReady},
    {ENOSPC, FileError::DiskFull},
    {EDQUOT, FileError::DiskFull},
    {EFBIG, FileError::DiskFull},
    {ENAMETOOLONG, FileError::BadFileName},
    {EILSEQ, FileError::BadFileName},   // a name the file system cannot store
    {EINVAL, FileError::BadFileName},   // likewise, on FAT and network file systems
    {ELOOP, FileError::BadFileName},    // a name that goes round in symbolic links
    {EBADF, FileError::BadFileName},    // a bad handle
    {ENOENT, FileError::PathNotFound},  // creating in a missing directory
    {ENOTDIR, FileError::PathNotFound},
    // Readable but not writable, on a read-only mount, or a directory.
    {EACCES, FileError::AccessMode},
    {EPERM, FileError::AccessMode},
    {EROFS, FileError::AccessMode},
    {EISDIR, FileError::AccessMode},
    {ETXTBSY, FileError::AccessMode},
    {EWOULDBLOCK, FileError::AlreadyOpen},  // another holder's lock
    {EBUSY, FileError::AlreadyOpen},
};

// The kernel's own file systems: their files pass for regular ones (of 0 or 4096
// bytes, whatever they hold), and a record written into one would reach the kernel,
// a process's name or memory, a setting, a firmware variable. None holds a schedule.
constexpr decltype(statfs::f_type) kKernelFileSystems[] = {
    PROC_SUPER_MAGIC,   SYSFS_MAGIC,         DEBUGFS_MAGIC, TRACEFS_MAGIC,  SECURITYFS_MAGIC,
    CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC,  EFIVARFS_MAGIC, PSTOREFS_MAGIC,
};

bool isKernelFileSystem(const struct statfs& fs) {
  for (const auto type : kKernelFileSystems)
    if (fs.f_type == type) return true;
  return false;
}

// As many links as the kernel follows in one path before it says ELOOP.
constexpr int kMaxLinks = 40;

// Another holder may swap the file under its name between our open and our lock;
// after this many tries in a row the name is taken as held.
constexpr int kLockAttempts = 16;

FileError lastError() { return fileErrorOf(errno); }

// Descriptor 0 would read as "no file"; it is only handed out when standard input
// was closed, and then moved up.
int awayFromZero(int fd) {
  if (fd != 0) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? fd : awayFromZero(fd);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the file open on `fd`.
bool stillNamed(const char* path, int fd) {
  struct stat byName {};
  struct stat byHandle {};
  return ::stat(path, &byName) == 0 && ::fstat(fd, &byHandle) == 0 && sameFile(byName, byHandle);
}

FileError lockOrClose(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FileError::None;
  const FileError error = lastError();
  ::close(fd);
  return error;
}

// A file of the temporary name is there: remove it unless another holder has it.
FileError removeLeftover(const char* path) {
  struct stat entry {};
  if (::lstat(path, &entry) != 0) return errno == ENOENT ? FileError::None : lastError();
  if (S_ISDIR(entry.st_mode)) return FileError::AccessMode;
  if (S_ISREG(entry.st_mode)) {
    const int fd = openRetrying(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileError::None : lastError();
    if (const FileError locked = lockOrClose(fd); locked != FileError::None) return locked;
    // Unlink only the file we hold: the name may have passed to a new one meanwhile.
    const bool ours = stillNamed(path, fd);
    const bool removed = !ours || ::unlink(path) == 0 || errno == ENOENT;
    const FileError error = removed ? FileError::None : lastError();
    ::close(fd);
    return error;
  }
  // A link, a pipe or the like under our name holds no records: take the name back.
  if (::unlink(path) != 0 && errno != ENOENT) return lastError();
  return FileError::None;
}

// Whether the kernel's rule for shared directories lets the process follow a link
// owned by `linkOwner` in a directory described by `directory`.
bool mayFollow(uid_t linkOwner, const struct stat& directory) {
  const bool shared = (directory.st_mode & S_ISVTX) && (directory.st_mode & S_IWOTH);
  return !shared || linkOwner == ::geteuid() || linkOwner == directory.st_uid;
}

}  // namespace

FileError fileErrorOf(int errorNumber) {
  for (const ErrnoCondition& row : kErrnoConditions)
    if (row.number == errorNumber) return row.condition;
  return FileError::Unlisted;
}

PosixFileLayer::PosixFileLayer(QString workingDirectory)
    : workingDirectory_(std::move(workingDirectory)) {}

QString PosixFileLayer::absolute(const QString& path) const {
  if (path.startsWith(u'/')) return path;
  if (path.isEmpty()) return workingDirectory_;
  if (workingDirectory_.endsWith(u'/')) return workingDirectory_ + path;
  return workingDirectory_ + u'/' + path;
}

QByteArray PosixFileLayer::native(const QString& path) const {
  return QFile::encodeName(absolute(path));
}

FileError PosixFileLayer::open(const QString& path, bool create, Handle* handle) {
  *handle = 0;
  const QByteArray name = native(path);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // A pipe, a device, a socket or a file of the kernel is never opened at all:
    // opening some of them blocks or has effects, reading one would stall the
    // clock, and writing one would reach the kernel.
    struct stat before {};
    struct statfs where {};
    if (::stat(name.constData(), &before) == 0 &&
        (!S_ISREG(before.st_mode) ||
         (::statfs(name.constData(), &where) == 0 && isKernelFileSystem(where))))
      return FileError::AccessMode;

    const int flags = O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = openRetrying(name.constData(), flags, 0666);
    if (fd < 0) return lastError();
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
      const FileError error = lastError();
      ::close(fd);
      return error;
    }
    struct statfs openedOn {};
    if (!S_ISREG(opened.st_mode) ||  // swapped for a pipe or device since the stat
        (::fstatfs(fd, &openedOn) == 0 && isKernelFileSystem(openedOn))) {
      ::close(fd);
      return FileError::AccessMode;
    }
    const int mode = ::fcntl(fd, F_GETFL);
    if (mode < 0 || ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK) != 0) {
      const FileError error = lastError();
      ::close(fd);
      return error;
    }
    if (const FileError locked = lockOrClose(fd); locked != FileError::None) return locked;
    // Another holder may have renamed a new file into place between our open and
    // our lock: then we hold the old one, and must open what the name names now.
    if (stillNamed(name.constData(), fd)) {
      *handle = fd;
      return FileError::None;
    }
    ::close(fd);
  }
  return FileError::AlreadyOpen;
}

FileError PosixFileLayer::createTemporary(const QString& path, Handle* handle) {
  *handle = 0;
  const QByteArray name = native(path);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd =
        openRetrying(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // Between the creation and the lock another rewrite may take our new file for
      // a leftover; the check after the lock sees that and starts again.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(name.constData(), fd)) {
        *handle = fd;
        return FileError::None;
      }
      ::close(fd);
      continue;
    }
    if (errno != EEXIST) return lastError();
    if (const FileError error = removeLeftover(name.constData()); error != FileError::None)
      return error;
  }
  return FileError::AlreadyOpen;
}

FileError PosixFileLayer::read(Handle handle, qint64 offset, char* data, qint64 size) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::pread(handle, data + done, static_cast<size_t>(size - done),
                              static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) return FileError::ReadPastEnd;  // cut short by another program
    done += n;
  }
  return FileError::None;
}

FileError PosixFileLayer::write(Handle handle, qint64 offset, const char* data, qint64 size) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(handle, data + done, static_cast<size_t>(size - done),
                               static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) return FileError::DiskFull;
    done += n;
  }
  return FileError::None;
}

FileError PosixFileLayer::sync(Handle handle) {
  int result;
  do {
    result = ::fdatasync(handle);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? FileError::None : lastError();
}

FileError PosixFileLayer::length(Handle handle, qint64* bytes) {
  struct stat st {};
  if (::fstat(handle, &st) != 0) return lastError();
  *bytes = st.st_size;
  return FileError::None;
}

FileError PosixFileLayer::copyOwnerAndMode(Handle from, Handle to) {
  struct stat st {};
  if (::fstat(from, &st) != 0) return lastError();
  // The owner first: changing it clears the set-id bits that the mode then restores.
  if (::geteuid() == 0 && ::fchown(to, st.st_uid, st.st_gid) != 0) return lastError();
  if (::fchmod(to, st.st_mode & 07777) != 0) return lastError();
  return FileError::None;
}

void PosixFileLayer::close(Handle handle) {
  if (handle > 0) ::close(handle);
}

FileError PosixFileLayer::rename(const QString& from, const QString& to) {
  if (::rename(native(from).constData(), native(to).constData()) != 0) return lastError();
  return FileError::None;
}

FileError PosixFileLayer::syncDirectory(const QString& path) {
  const int fd = openRetrying(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastError();
  FileError error = FileError::None;
  // Some file systems keep no directory of their own to flush and say EINVAL.
  if (::fsync(fd) != 0 && errno != EINVAL) error = lastError();
  ::close(fd);
  return error;
}

FileError PosixFileLayer::remove(const QString& path) {
  if (::unlink(native(path).constData()) != 0) return lastError();
  return FileError::None;
}

FileLayer::Kind PosixFileLayer::kind(const QString& path) {
  struct stat st {};
  if (::stat(native(path).constData(), &st) != 0) return Kind::Missing;
  if (S_ISREG(st.st_mode)) return Kind::File;
  if (S_ISDIR(st.st_mode)) return Kind::Directory;
  return Kind::Other;
}

FileError PosixFileLayer::list(const QString& directory, QStringList* names) {
  names->clear();
  DIR* dir = ::opendir(native(directory).constData());
  if (!dir) return lastError();
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    names->append(QFile::decodeName(name));
  }
  ::closedir(dir);
  return FileError::None;
}

FileError PosixFileLayer::target(const QString& path, QString* resolved) {
  char* real = ::realpath(native(path).constData(), nullptr);
  if (!real) return lastError();
  *resolved = QFile::decodeName(real);
  std::free(real);
  return FileError::None;
}

FileError PosixFileLayer::resolve(const QString& path, Resolution* resolution) {
  *resolution = {};
  // The names still to walk, first first; `current` is the link-free directory
  // reached so far ("" for the root).
  QStringList pending = absolute(path).split(u'/', Qt::SkipEmptyParts);
  QString current;
  int links = 0;
  while (!pending.isEmpty()) {
    const QString name = pending.takeFirst();
    if (name == u".") continue;
    if (name == u"..") {
      current.truncate(std::max<qsizetype>(0, current.lastIndexOf(u'/')));
      continue;
    }
    const QString candidate = current + u'/' + name;
    const QByteArray native = QFile::encodeName(candidate);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0) {
      if (errno == ENOENT && pending.isEmpty()) {
        resolution->resolved = candidate;
        return FileError::None;
      }
      return lastError();
    }
    if (!S_ISLNK(entry.st_mode)) {
      if (!pending.isEmpty() && !S_ISDIR(entry.st_mode)) return FileError::PathNotFound;
      current = candidate;
      continue;
    }
    if (++links > kMaxLinks) return FileError::BadFileName;
    struct stat directory {};
    if (::lstat(current.isEmpty() ? "/" : QFile::encodeName(current).constData(), &directory) != 0)
      return lastError();
    if (!mayFollow(entry.st_uid, directory)) {
      resolution->throughLink = false;
      resolution->refusedLink = candidate;
      return FileError::None;
    }
    char buffer[PATH_MAX];
    const ssize_t size = ::readlink(native.constData(), buffer, sizeof buffer);
    if (size < 0) return lastError();
    if (static_cast<size_t>(size) >= sizeof buffer) return FileError::BadFileName;
    const QString linkTarget = QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(size)));
    // The path's own last name: what it leads to is the file the user means.
    if (pending.isEmpty()) resolution->throughLink = true;
    if (linkTarget.startsWith(u'/')) current.clear();
    pending = linkTarget.split(u'/', Qt::SkipEmptyParts) + pending;
  }
  resolution->resolved = current.isEmpty() ? QStringLiteral("/") : current;
  return FileError::None;
}

}  // namespace vemra
