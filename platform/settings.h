#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// The few choices that outlive a run (which notices are given, the calendar that is
// followed), read at start and written at each change. The display settings are not
// among them: they start as they always do.
namespace vemra {

class Settings {
 public:
  virtual ~Settings() = default;
  // The stored value, or `fallback` when there is none or it cannot be read.
  virtual QVariant value(const QString& key, const QVariant& fallback = {}) const = 0;
  // Stores a value and writes it out; an empty QVariant removes the key.
  virtual void setValue(const QString& key, const QVariant& value) = 0;
};

// Settings that live as long as the object: for a run with nowhere to keep them, and
// for tests.
class MemorySettings final : public Settings {
 public:
  QVariant value(const QString& key, const QVariant& fallback = {}) const override {
    return values_.value(key, fallback);
  }
  void setValue(const QString& key, const QVariant& value) override {
    if (value.isValid())
      values_.insert(key, value);
    else
      values_.remove(key);
  }

 private:
  QHash<QString, QVariant> values_;
};

}  // namespace vemra
