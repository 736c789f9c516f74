#pragma once

#include "app/program.h"
#include "clock/tick_scheduler.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QWidget;

namespace vemra {

class CalendarCommands;
class CalendarFollower;
class CalendarList;
class CalendarPreferences;
class CalendarsDialogModel;
class CalendarsDialogView;
class EntryDialogView;
class FileChooser;
class MainWindowView;
class Timer;

// The shell: builds the views over the program model, owns the tick's timer and,
// after every event, has the views draw what changed. With the calendar's services it
// also builds the calendar follower and the entry dialog's calendar menu, whose
// answers come from the event loop and are drawn at once.
class Application {
 public:
  Application(Services services, Timer& timer);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ProgramModel& program() { return program_; }
  // The calendars followed; nullptr without the calendar's services.
  CalendarFollower* follower() { return follower_.get(); }
  // Whose events concern the user; nullptr without the calendar's services.
  CalendarPreferences* preferences() { return preferences_.get(); }
  QWidget* mainWindow();
  // The entry dialog's window while the program has a dialog, else nullptr.
  QWidget* entryDialog();
  // A menu item or menu of the main window, by control name ("MNUC(3)").
  QAction* menuAction(const QString& name);
  // The calendars dialog's window once it has been opened, else nullptr.
  QWidget* calendarsDialog();
  CalendarsDialogModel& calendars() { return *calendars_; }

  // Hands the program the calendars it follows and the file dialog that adds one,
  // both living as long as the program's use of them. Built with the calendar's
  // services, the application hands it its own follower; without them, until this is
  // called, the calendar menu says there are none and its dialog opens empty.
  void followCalendars(CalendarList& calendars, FileChooser& files);
  // Hands the calendars dialog the user's addresses and choices of what concerns them
  // (nullptr: none, and the dialog greys them).
  void followPreferences(CalendarPreferences* preferences);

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
  // Runs after every tick once the tick listener has run, in the order added: for what
  // sends the tick's changes on the session bus. Qt's bus thread wakes for each message
  // handed to it while it sleeps, so a sender works out its messages before (at the
  // tick) and here only hands them over, back to back with the others': the tick's
  // messages then cost the bus thread one wake-up. Returns the key that drops it.
  int onHandOver(std::function<void()> sender);
  void dropHandOver(int key);

 private:
  // One tick and its push; whether a tick within the same second could still change
  // anything.
  bool tickAndPush();
  void afterEvent();
  // Builds the entry dialog's view when the program has a dialog and drops it when
  // the dialog has gone.
  void followDialog();
  // Builds the calendars dialog's view the first time it is shown, and draws it.
  void followCalendarsDialog();

  ProgramModel program_;
  std::unique_ptr<MainWindowView> mainView_;
  std::unique_ptr<EntryDialogView> dialogView_;
  std::unique_ptr<CalendarsDialogModel> calendars_;
  std::unique_ptr<CalendarsDialogView> calendarsView_;
  TickScheduler scheduler_;
  std::function<void()> eventListener_;
  std::function<void()> tickListener_;
  std::vector<std::pair<int, std::function<void()>>> handOvers_;
  int lastHandOverKey_ = 0;
  // Read by the follower: destroyed after it.
  std::unique_ptr<CalendarPreferences> preferences_;
  // After the program and the scheduler, which they call: destroyed first.
  std::unique_ptr<CalendarFollower> follower_;
  std::unique_ptr<CalendarCommands> calendarCommands_;
};

}  // namespace vemra
