#include "app/tray_choice.h"

#include "core/controls.h"
#include "platform/settings.h"

namespace vemra {

TrayChoice::TrayChoice(MenuItem& item, Settings& settings) : item_(item), settings_(settings) {
  const QVariant wanted = settings_.value(kKey, false);
  wanted_ = wanted.canConvert<bool>() && wanted.toBool();
  showCheck();
}

void TrayChoice::setAvailable(bool available) {
  available_ = available;
  showCheck();
}

void TrayChoice::toggle() {
  if (!available_) return;
  wanted_ = !wanted_;
  settings_.setValue(kKey, wanted_);
  showCheck();
}

void TrayChoice::showCheck() { item_.setChecked(isShown()); }

}  // namespace vemra
