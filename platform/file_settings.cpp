#include "platform/file_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vemra {
namespace {

enum class Shape { Absent, Sound, Oversized, NotAFile };

// What the file at `path` is, looked at without blocking and without holding more than
// the bounds in memory; for an oversized one, `kept` gets its lines within them.
Shape inspect(const QString& path, QByteArray* kept) {
  int fd = -1;
  do {
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // Missing or unreadable: QSettings reads no values from it, without blocking.
  if (fd < 0) return errno == ENXIO ? Shape::NotAFile : Shape::Absent;
  struct stat st {};
  Shape shape = Shape::Sound;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    shape = Shape::NotAFile;
  } else if (st.st_size > FileSettings::kMaxSettingsFile) {
    shape = Shape::Oversized;  // nothing of it is read
  } else {
    char block[64 * 1024];
    QByteArray line;  // the line now read, while within the bound
    bool tooLong = false;
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        if (!tooLong) line.append(block[i]);
        if (line.size() > FileSettings::kMaxSettingsLine) {
          tooLong = true;
          line.clear();
        }
        if (block[i] != '\n') continue;
        if (tooLong || kept->size() + line.size() > FileSettings::kMaxSettingsBytes)
          shape = Shape::Oversized;
        else
          kept->append(line);
        line.clear();
        tooLong = false;
      }
    }
    if (tooLong || kept->size() + line.size() > FileSettings::kMaxSettingsBytes)
      shape = Shape::Oversized;
    else
      kept->append(line);
  }
  ::close(fd);
  return shape;
}

// The file again with only what was kept, in one step: the bounds hold from now on,
// for Qt's own reading too.
void rewrite(const QString& path, const QByteArray& kept) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(kept);
  (void)file.commit();
}

}  // namespace

FileSettings::FileSettings(const QString& path) : path_(path) {
  QByteArray kept;
  switch (inspect(path, &kept)) {
    case Shape::NotAFile:
      return;
    case Shape::Oversized:
      rewrite(path, kept);
      break;
    case Shape::Absent:
    case Shape::Sound:
      break;
  }
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

FileSettings::~FileSettings() = default;

QString FileSettings::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vemra/vemra.conf");
}

QVariant FileSettings::value(const QString& key, const QVariant& fallback) const {
  // A file QSettings could not parse gives nothing it read from it.
  if (!settings_ || settings_->status() == QSettings::FormatError) return fallback;
  return settings_->value(key, fallback);
}

void FileSettings::setValue(const QString& key, const QVariant& value) {
  if (!settings_) return;
  if (settings_->status() == QSettings::FormatError) {
    // Damaged: start again from nothing rather than keep what could not be read.
    settings_->clear();
  }
  if (value.isValid())
    settings_->setValue(key, value);
  else
    settings_->remove(key);
  // The file is made readable by its owner only before anything is written to it;
  // later writes keep its permissions.
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  if (QFile file(path_); !file.exists()) {
    (void)file.open(QIODevice::WriteOnly, ownerOnly);
  } else {
    file.setPermissions(ownerOnly);
  }
  settings_->sync();
}

}  // namespace vemra
