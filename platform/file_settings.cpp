#include "platform/file_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vemra {

FileSettings::FileSettings(const QString& path)
    : path_(path), settings_(path, QSettings::IniFormat) {}

QString FileSettings::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vemra/vemra.conf");
}

QVariant FileSettings::value(const QString& key, const QVariant& fallback) const {
  // A file QSettings could not parse gives nothing it read from it.
  if (settings_.status() == QSettings::FormatError) return fallback;
  return settings_.value(key, fallback);
}

void FileSettings::setValue(const QString& key, const QVariant& value) {
  if (settings_.status() == QSettings::FormatError) {
    // Damaged: start again from nothing rather than keep what could not be read.
    settings_.clear();
  }
  if (value.isValid())
    settings_.setValue(key, value);
  else
    settings_.remove(key);
  // The file is made readable by its owner only before anything is written to it;
  // later writes keep its permissions.
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  if (QFile file(path_); !file.exists()) {
    (void)file.open(QIODevice::WriteOnly, ownerOnly);
  } else {
    file.setPermissions(ownerOnly);
  }
  settings_.sync();
}

}  // namespace vemra
