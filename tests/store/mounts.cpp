/*
 * Gives the caller a mount namespace of its own and lays a tmpfs over a directory there, keeping
 * the reason for a refusal as text, which also tells the destructor whether there is anything to
 * unmount.
 */
#include "tests/store/mounts.h"

#include <QDir>
#include <QFile>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace vemra::test {

TmpfsMount::TmpfsMount(const QString& directory, const char* options)
    : directory_(directory), options_(options) {
  QDir().mkpath(directory);
  // Our own mount namespace, private from the root down, so the mount leaves with us.
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    refused_ = std::string("no mount namespace of our own: ") + std::strerror(errno);
    return;
  }
  if (::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", 0, options) != 0)
    refused_ = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
}

TmpfsMount::~TmpfsMount() {
  // Detaching works even while files on the mount are open, where a plain unmount would fail as
  // busy.
  if (!refused_) ::umount2(QFile::encodeName(directory_).constData(), MNT_DETACH);
}

bool TmpfsMount::makeReadOnly() {
  return ::mount("tmpfs", QFile::encodeName(directory_).constData(), "tmpfs",
                 MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
}

}  // namespace vemra::test
