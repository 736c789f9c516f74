#pragma once

#include "platform/settings.h"

#include <QSettings>

namespace vemra {

// Settings kept in an INI file, by default vemra/vemra.conf in the user's XDG
// configuration directory. A missing or unreadable file reads as no values; a damaged
// one is written anew at the next change. The file is readable by its owner only: a
// calendar's address may carry a secret.
class FileSettings final : public Settings {
 public:
  explicit FileSettings(const QString& path = defaultPath());
  QVariant value(const QString& key, const QVariant& fallback = {}) const override;
  void setValue(const QString& key, const QVariant& value) override;

  // $XDG_CONFIG_HOME/vemra/vemra.conf, or ~/.config/vemra/vemra.conf.
  static QString defaultPath();

 private:
  QString path_;
  QSettings settings_;
};

}  // namespace vemra
