#pragma once

#include "app/calendar_follower.h"

#include <functional>
#include <memory>

// The entry dialog's "カレンダー(&K)" menu: the dialog's day filled from a calendar
// file or address, for the person to review and commit, and the dialog's day written
// out as a calendar file that calendar programs import.
namespace vemra {

class EntryDialogModel;
class FileChooser;
class ProgramModel;

class CalendarCommands {
 public:
  // Registers the three commands on every entry dialog the program creates from now
  // on. `changed` runs when a reading has filled a dialog after its command returned,
  // so the shell can draw it. The day's events come from `parser`, which outlives the
  // commands.
  CalendarCommands(ProgramModel& program, CalendarSource& source, FileChooser& files,
                   CalendarDayParser& parser, std::function<void()> changed = {});
  CalendarCommands(const CalendarCommands&) = delete;
  CalendarCommands& operator=(const CalendarCommands&) = delete;

 private:
  void addTo(EntryDialogModel& dialog);
  void importFrom(EntryDialogModel& dialog, const QString& source,
                  const std::weak_ptr<const bool>& alive);
  void fill(EntryDialogModel& dialog, const QString& source, QDate day, const DayEvents& events);
  void exportDay(EntryDialogModel& dialog);
  void tell(const QString& text, bool problem);

  ProgramModel& program_;
  CalendarSource& source_;
  FileChooser& files_;
  CalendarDayParser& parser_;
  std::function<void()> changed_;
};

}  // namespace vemra
