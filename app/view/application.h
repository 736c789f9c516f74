#pragma once

#include "app/program.h"

#include <memory>

class QWidget;

namespace vemra {

class MainWindowView;
class Timer;

// The shell: builds the views over the program model, owns the tick's timer and,
// after every event, has the views draw what changed.
class Application {
 public:
  Application(Services services, Timer& timer);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ProgramModel& program() { return program_; }
  QWidget* mainWindow();

  // Shows the main window and starts the clock.
  void start();
  // Runs a command as a user action would, then draws.
  void run(QStringView control);
  // The timer's shot: one tick, then draw.
  void tick();

 private:
  void afterEvent();

  ProgramModel program_;
  Timer& timer_;
  std::unique_ptr<MainWindowView> mainView_;
};

}  // namespace vemra
