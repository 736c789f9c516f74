#pragma once

#include "app/notices.h"
#include "app/tray_choice.h"
#include "calendar/day_events.h"
#include "clock/day_state.h"
#include "core/command_table.h"
#include "main_window/main_window.h"
#include "platform/services.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The program without its widgets: the main window's model, the entry dialog's
// while it exists, and the services they work through. Every event enters here (a
// tick, a menu item, a button); the shell draws what changed once it returns.
namespace vemra {

class Beeper;
class Clock;
class ClockTick;
class EntryDialogModel;
class FileLayer;
class Notifier;
class Prompter;
class ScheduleStore;

class ProgramModel {
 public:
  explicit ProgramModel(Services services);
  ~ProgramModel();
  ProgramModel(const ProgramModel&) = delete;
  ProgramModel& operator=(const ProgramModel&) = delete;

  // The beeper here is the notices' beeper: every beep reaches the real one, and a
  // time reached also gives its desktop notice.
  const Services& services() const { return services_; }
  MainWindowModel& main() { return main_; }
  // The alerts of the times and the choices of the notices menu.
  NoticeBeeper& notices() { return notices_; }
  // The schedule file store: the open file and the record shown.
  ScheduleStore& store() { return *store_; }
  // "トレイに表示(&T)": whether the tray icon is shown.
  TrayChoice& tray() { return tray_; }

  // One firing of Timer1.
  void tick();
  // Runs `observer` at the start of each tick with the moment it works from, before
  // the tick and its alerts: for what may put another day into the window at a time
  // of the wall clock (the calendars' midnight, a long day's next event), so that the
  // same tick counts it down and alerts from it. The tick draws what it changed.
  void beforeEachTick(std::function<void(const Moment&)> observer);
  // Runs `observer` after each tick with the moment it worked from, once the window's
  // model holds what the tick wrote: for what shows the day outside the window. An
  // observer changes nothing in the window's day within the call.
  void afterEachTick(std::function<void(const Moment&)> observer);
  // The day as the last tick left it (clock/day_state.h), for the after-tick observers
  // that show it: worked out once a tick, at the first asking.
  const DayState& dayAfterTick();
  // Whether a tick within the same clock second could still change anything: asked
  // after a tick, before its push (see ClockTick::leftWorkForNextTick).
  bool leftWorkForNextTick() const;

  // What the window's slots hold beside the record: the details of the event in slot
  // 1 to 5 as the window shows it, or none (a slot typed by hand or read from a
  // schedule file, or one beyond the day's). Set by the day's source that knows them;
  // until then no slot has any. The notices' meeting links come from here too.
  using SlotDetailsOf = std::function<std::optional<SlotDetails>(int slot)>;
  void setSlotDetails(SlotDetailsOf details);
  std::optional<SlotDetails> slotDetails(int slot) const;
  bool hasSlotDetails() const { return static_cast<bool>(slotDetails_); }

  // Runs the command of a menu item or button, named as the control is ("MNUC(3)",
  // "NextRecord"). Unknown names and hidden menu items do nothing; returns whether a
  // command ran.
  bool run(QStringView control);
  // Registers the command of a control; each subsystem adds its own.
  void addCommand(const QString& control, std::function<void()> command);

  // The entry dialog while it exists, else nullptr. "項目入力(&C)" creates it, or
  // refills the one that is open; there is never a second.
  EntryDialogModel* dialog() { return dialog_.get(); }
  // Runs the click of a dialog control ("C1", "Command1", "OK", "Label3", "mnua(1)")
  // and discards the dialog once the click has closed it.
  bool runDialog(QStringView control);
  // The dialog's close box: the dialog is discarded without writing.
  void closeDialog();
  // Runs for each entry dialog the program creates, before its first opening, so
  // that commands beyond the dialog's own can be registered on it.
  void onDialogCreated(std::function<void(EntryDialogModel&)> extend);

  // The main window's close button: the program ends without a question. An open
  // entry dialog closes with it (the main window owns the day's state; a dialog left
  // behind would write into nothing).
  void closeMainWindow();
  // True once the program has ended; the shell then quits.
  bool hasEnded() const { return ended_; }

 private:
  void askToExit();
  void openDialog();

  // The window model first: the notices read it.
  MainWindowModel main_;
  NoticeBeeper notices_;
  Services services_;
  TrayChoice tray_;
  std::unique_ptr<ScheduleStore> store_;
  CommandTable commands_;
  std::unique_ptr<EntryDialogModel> dialog_;
  std::vector<std::function<void(EntryDialogModel&)>> dialogExtensions_;
  std::unique_ptr<ClockTick> clockTick_;
  std::vector<std::function<void(const Moment&)>> beforeTick_;
  std::vector<std::function<void(const Moment&)>> tickObservers_;
  std::optional<DayState> dayAfterTick_;
  DayStateReader dayReader_;
  QTime lastTick_;
  SlotDetailsOf slotDetails_;
  bool ended_ = false;
};

}  // namespace vemra
