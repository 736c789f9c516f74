#pragma once

#include "app/program.h"

#include <memory>
#include <vector>

class QAction;
class QWidget;

namespace vemra {

class MainWindowView;
class Timer;
class WindowView;

// The shell: builds the views over the program model, owns the tick's timer and,
// after every event, has the views draw what changed. Built from the services, so
// tests build the whole program with fakes and drive its real widgets.
class Application {
 public:
  Application(Services services, Timer& timer);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ProgramModel& program() { return program_; }
  QWidget* mainWindow();
  // A menu item of the main window by control name.
  QAction* menuAction(const QString& name);

  // Shows the main window and starts the clock.
  void start();
  // Runs a command as a user action would, then draws.
  void run(QStringView control);
  // The timer's shot: one tick, then draw.
  void tick();

  // Another window beside the main window (the entry dialog's view, opened when the
  // program model has a dialog): drawn after every event and hidden when the
  // program ends, by the close button as by "終了".
  void openWindow(std::unique_ptr<WindowView> view);

 private:
  void afterEvent();

  ProgramModel program_;
  Timer& timer_;
  std::unique_ptr<MainWindowView> mainView_;
  std::vector<std::unique_ptr<WindowView>> windows_;
};

}  // namespace vemra
