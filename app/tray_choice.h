#pragma once

#include <QString>

// "トレイに表示(&T)": whether the program shows its tray icon. Off by default and
// remembered in the settings; while the desktop has no tray the item is unchecked
// and does nothing (the view greys it), and the choice remembered stays as it was.
namespace vemra {

class MenuItem;
class Settings;

class TrayChoice {
 public:
  static inline const QString kItem = QStringLiteral("MNUTR");
  static inline const QString kKey = QStringLiteral("tray/shown");

  TrayChoice(MenuItem& item, Settings& settings);

  // Until the shell has asked the desktop, there is no tray.
  bool isAvailable() const { return available_; }
  void setAvailable(bool available);
  // Whether the user has asked for the icon, whatever the desktop has.
  bool isWanted() const { return wanted_; }
  // Whether the icon is to be shown.
  bool isShown() const { return available_ && wanted_; }
  // The menu item's command.
  void toggle();

 private:
  void showCheck();

  MenuItem& item_;
  Settings& settings_;
  bool wanted_ = false;
  bool available_ = false;
};

}  // namespace vemra
