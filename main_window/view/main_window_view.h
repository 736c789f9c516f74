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
  enum class Build {
    Whole,
    // Only what the window shows at start-up (the clock band); the rest when
    // `completeBuild` is called, or as soon as a push would show any of it.
    OnScreenFirst,
  };
  explicit MainWindowView(MainWindowModel& model, Build order = Build::Whole);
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
  // Builds the widgets left out at construction and draws them; nothing once all
  // are built.
  void completeBuild();
  bool isComplete() const;
  // Runs `then` from the event loop once the shown window has been exposed and
  // painted for the first time, or a second after this call if it has not been by
  // then (a window that starts minimised or on another desktop).
  void afterFirstPaint(std::function<void()> then);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vemra
