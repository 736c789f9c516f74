#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vemra {

class MainWindowModel;

// The main window's widgets over its model: built once from the layout, then, after
// every event, given what changed since the last push.
class MainWindowView {
 public:
  explicit MainWindowView(MainWindowModel& model);
  ~MainWindowView();

  QWidget* widget();
  // A menu item or button chosen by the user, by control name.
  void onCommand(std::function<void(const QString&)> handler);
  // The window's close button.
  void onClose(std::function<void()> handler);
  // Draws what differs from the last push.
  void push();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vemra
