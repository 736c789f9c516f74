#pragma once

#include "app/program.h"
#include "clock/tick_scheduler.h"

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
  // A tick now, then draw, as after any event.
  void tick();

 private:
  // One tick and its push; whether it left anything the view had not drawn.
  bool tickAndPush();
  void afterEvent();

  ProgramModel program_;
  std::unique_ptr<MainWindowView> mainView_;
  TickScheduler scheduler_;
};

}  // namespace vemra
