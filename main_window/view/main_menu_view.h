#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vemra {

class MainWindowModel;
class MenuItem;

// The main window's menu bar, built once from the menu table: captions with their
// access keys, shortcuts, check marks. Every item and menu is a QAction named as its
// control; choosing an item calls the command handler with that name. Visibility, captions
// and check marks come only from the model: a hidden action answers no shortcut, and the
// check mark Qt toggles on a click is set back to the model's after every push.
class MainMenuView {
 public:
  MainMenuView(QMenuBar& bar, QWidget& window, MainWindowModel& model,
               std::function<void(const QString&)> command);

  // Draws what differs from the last push (everything when `all`).
  void push(bool all);

  QAction* action(const QString& name) const { return actions_.value(name); }

 private:
  struct Entry {
    MenuItem* item;
    QAction* action;
  };
  std::vector<Entry> entries_;
  QHash<QString, QAction*> actions_;
};

}  // namespace vemra
