#pragma once

#include "platform/settings.h"

#include <QSettings>

#include <memory>

namespace vemra {

// Settings kept in an INI file, by default vemra/vemra.conf in the user's XDG
// configuration directory. A missing or unreadable file reads as no values; a damaged
// one is written anew at the next change. The file is readable by its owner only: a
// calendar's address may carry a secret.
//
// Reading is bounded: a line longer than kMaxSettingsLine holds no setting and is
// dropped, as is everything past kMaxSettingsBytes, and a file larger than
// kMaxSettingsFile is not read at all; such a file is written anew at once with what
// could be kept. A path that names no regular file (a pipe, a device) is never opened
// by Qt: it reads as no values and keeps none.
class FileSettings final : public Settings {
 public:
  static constexpr qint64 kMaxSettingsLine = 16 * 1024;
  static constexpr qint64 kMaxSettingsBytes = 256 * 1024;
  static constexpr qint64 kMaxSettingsFile = 256 * 1024 * 1024;

  explicit FileSettings(const QString& path = defaultPath());
  ~FileSettings() override;
  QVariant value(const QString& key, const QVariant& fallback = {}) const override;
  void setValue(const QString& key, const QVariant& value) override;

  // $XDG_CONFIG_HOME/vemra/vemra.conf, or ~/.config/vemra/vemra.conf.
  static QString defaultPath();

 private:
  QString path_;
  std::unique_ptr<QSettings> settings_;  // none where the path names no regular file
};

}  // namespace vemra
