#include "app/calendar_preferences.h"

#include "platform/settings.h"

#include <QRegularExpression>

namespace vemra {
namespace {

const QString kAddressesKey = QStringLiteral("calendar/userAddresses");
const QString kChosenKey = QStringLiteral("calendar/userAddressesChosen");
const QString kShowFreeKey = QStringLiteral("calendar/showFree");
const QString kShowDeclinedKey = QStringLiteral("calendar/showDeclined");

// A normalised address holds no space, so the list is stored as one line of them,
// separated by spaces: one string reads back the same from every kind of settings.
QStringList storedEntries(const QVariant& stored) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QStringList entries;
  // A hand-written "a@x, b@y" reads back from an INI file as a list.
  for (const QString& part : stored.toStringList())
    entries += part.split(space, Qt::SkipEmptyParts);
  return entries;
}

bool storedTruth(const Settings& settings, const QString& key) {
  return settings.value(key).toString() == QStringLiteral("true");
}

}  // namespace

QStringList keptAddresses(const QStringList& entries, QStringList* refused) {
  QStringList kept;
  for (const QString& entry : entries) {
    const QString address = normalAddress(entry);
    if (address.isEmpty() ||
        (kept.size() >= CalendarPreferences::kMaxAddresses && !kept.contains(address))) {
      if (refused) refused->append(entry.trimmed());
      continue;
    }
    if (!kept.contains(address)) kept.append(address);
  }
  return kept;
}

CalendarPreferences::CalendarPreferences(Settings& settings)
    : settings_(settings),
      addresses_(keptAddresses(storedEntries(settings.value(kAddressesKey)))),
      options_{storedTruth(settings, kShowFreeKey), storedTruth(settings, kShowDeclinedKey)},
      chosen_(storedTruth(settings, kChosenKey)) {}

void CalendarPreferences::setAddresses(const QStringList& addresses) {
  const QStringList kept = keptAddresses(addresses);
  if (!chosen_) {
    chosen_ = true;
    settings_.setValue(kChosenKey, true);
  }
  if (kept == addresses_) return;
  addresses_ = kept;
  storeAddresses();
  told();
}

void CalendarPreferences::setShowFree(bool show) {
  if (show == options_.showFree) return;
  options_.showFree = show;
  settings_.setValue(kShowFreeKey, show);
  told();
}

void CalendarPreferences::setShowDeclined(bool show) {
  if (show == options_.showDeclined) return;
  options_.showDeclined = show;
  settings_.setValue(kShowDeclinedKey, show);
  told();
}

void CalendarPreferences::offerOwnerAddresses(const QStringList& addresses) {
  if (chosen_) return;
  const QStringList kept = keptAddresses(addresses_ + addresses);
  if (kept == addresses_) return;
  addresses_ = kept;
  storeAddresses();
  told();
}

void CalendarPreferences::storeAddresses() {
  settings_.setValue(kAddressesKey,
                     addresses_.isEmpty() ? QVariant() : QVariant(addresses_.join(u' ')));
}

void CalendarPreferences::told() {
  // A copy: the listener may replace itself.
  const std::function<void()> changed = changed_;
  if (changed) changed();
}

}  // namespace vemra
