#pragma once

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace vemra {

class MainWindowModel;

// The main window's widgets over its model: built once from the layout table (each
// widget named as its control), then, after every event, given only what changed
// since the last push. Working cells have no widgets.
class MainWindowView {
 public:
  explicit MainWindowView(MainWindowModel& model);
  ~MainWindowView();

  QWidget* widget();
  // The client area below the menu bar, whose height the window's outer height sets.
  QWidget* client();
  QAction* action(const QString& name);

  // A menu item or button chosen by the user, by control name.
  void onCommand(std::function<void(const QString&)> handler);
  // The window's close button.
  void onClose(std::function<void()> handler);
  // The user minimised (true) or restored (false) the window.
  void onMinimised(std::function<void(bool)> handler);
  // Draws what differs from the last push; the first push draws everything.
  void push();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vemra
