#pragma once

#include "app/program.h"
#include "clock/tick_scheduler.h"

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace vemra {

class EntryDialogView;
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
  // The entry dialog's window while the program has a dialog, else nullptr.
  QWidget* entryDialog();
  // A menu item or menu of the main window, by control name ("MNUC(3)").
  QAction* menuAction(const QString& name);

  // Shows the main window and starts the clock. What the window does not show at
  // start-up is built once it has been painted; then `whenShown` runs.
  void start(std::function<void()> whenShown = {});
  // Runs a command as a user action would, then draws.
  void run(QStringView control);
  // A tick now, then draw, as after any event.
  void tick();
  // Runs after every event once the views have drawn it (not after the clock's own
  // ticks): for what shows the program's state outside its windows.
  void onEvent(std::function<void()> listener) { eventListener_ = std::move(listener); }
  // Runs after every tick once the views have drawn it, the clock's own included: for
  // work due at a moment, done in the wake-up the clock takes anyway.
  void onTick(std::function<void()> listener) { tickListener_ = std::move(listener); }

 private:
  // One tick and its push; whether a tick within the same second could still change
  // anything.
  bool tickAndPush();
  void afterEvent();
  // Builds the entry dialog's view when the program has a dialog and drops it when
  // the dialog has gone.
  void followDialog();

  ProgramModel program_;
  std::unique_ptr<MainWindowView> mainView_;
  std::unique_ptr<EntryDialogView> dialogView_;
  TickScheduler scheduler_;
  std::function<void()> eventListener_;
  std::function<void()> tickListener_;
};

}  // namespace vemra
