#pragma once

#include "app/main_window.h"

#include <QHash>

#include <functional>
#include <memory>

// The program without its widgets: the main window's model, the entry dialog's
// while it exists, and the services they work through. Every event enters here (a
// tick, a menu item, a button); the shell draws what changed once it returns.
namespace vemra {

class Beeper;
class Clock;
class ClockTick;
class Notifier;
class Prompter;

struct Services {
  Clock& clock;
  Prompter& prompter;
  Beeper& beeper;
  Notifier& notifier;
};

class ProgramModel {
 public:
  explicit ProgramModel(Services services);
  ~ProgramModel();
  ProgramModel(const ProgramModel&) = delete;
  ProgramModel& operator=(const ProgramModel&) = delete;

  const Services& services() const { return services_; }
  MainWindowModel& main() { return main_; }

  // One firing of Timer1.
  void tick();

  // Runs the command of a menu item or button, named as the control is ("MNUC(3)",
  // "NextRecord"). Unknown names and hidden menu items do nothing; returns whether a
  // command ran.
  bool run(QStringView control);
  // Registers the command of a control; each subsystem adds its own.
  void addCommand(const QString& control, std::function<void()> command);

  // The main window's close button: the program ends without a question. An open
  // entry dialog closes with it (the main window owns the day's state; a dialog left
  // behind would write into nothing).
  void closeMainWindow();
  // True once the program has ended; the shell then quits.
  bool hasEnded() const { return ended_; }

 private:
  void askToExit();

  Services services_;
  MainWindowModel main_;
  QHash<QString, std::function<void()>> commands_;
  std::unique_ptr<ClockTick> clockTick_;
  bool ended_ = false;
};

}  // namespace vemra
