#include "app/calendar_commands.h"

#include "app/program.h"
#include "calendar/calendar_texts.h"
#include "calendar/day_export.h"
#include "calendar/export_file.h"
#include "entry/calendar_fill.h"
#include "entry/calendar_menu.h"
#include "entry/entry_dialog.h"
#include "platform/clock.h"
#include "platform/file_chooser.h"
#include "platform/prompter.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace vemra {

CalendarCommands::CalendarCommands(ProgramModel& program, CalendarSource& source,
                                   FileChooser& files, CalendarDayParser& parser,
                                   std::function<void()> changed)
    : program_(program),
      source_(source),
      files_(files),
      parser_(parser),
      changed_(std::move(changed)) {
  program_.onDialogCreated([this](EntryDialogModel& dialog) { addTo(dialog); });
}

void CalendarCommands::addTo(EntryDialogModel& dialog) {
  // Lives as long as the dialog's commands, that is, as the dialog: a reading that
  // comes back after the dialog has gone finds it expired and fills nothing.
  const auto alive = std::make_shared<const bool>(true);
  EntryDialogModel* d = &dialog;
  dialog.addCommand(QString::fromUtf16(calendar_menu::kImportFile), [this, d, alive] {
    const std::optional<QString> path =
        files_.openFile(calendar_text::importFileTitle(), calendar_text::fileFilter());
    if (path) importFrom(*d, *path, alive);
  });
  dialog.addCommand(QString::fromUtf16(calendar_menu::kImportAddress), [this, d, alive] {
    const std::optional<QString> address = program_.services().prompter.input(
        calendar_text::addressPrompt(), calendar_text::importAddressTitle());
    if (!address || address->trimmed().isEmpty()) return;
    if (!isReadableAddress(*address)) {
      CalendarReading refused;
      refused.error = CalendarReadError::BadAddress;
      tell(calendarReadMessage(refused, *address), true);
      return;
    }
    importFrom(*d, *address, alive);
  });
  dialog.addCommand(QString::fromUtf16(calendar_menu::kExport), [this, d] { exportDay(*d); });
}

void CalendarCommands::importFrom(EntryDialogModel& dialog, const QString& source,
                                  const std::weak_ptr<const bool>& alive) {
  source_.read(source, {}, [this, &dialog, source, alive](const CalendarReading& reading) {
    if (alive.expired()) return;
    if (!reading.ok()) return tell(calendarReadMessage(reading, source), true);
    // The dialog's day as it is when the bytes are in; the parse answers later.
    const QDate day = dialogDay(dialog, program_.services().clock);
    parser_.parse(reading.bytes, day, QTimeZone::systemTimeZone(),
                  [this, &dialog, source, day, alive](const DayEvents& events) {
                    if (alive.expired()) return;
                    fill(dialog, source, day, events);
                  });
  });
}

void CalendarCommands::fill(EntryDialogModel& dialog, const QString& source, QDate day,
                            const DayEvents& events) {
  if (events.error != CalendarReadError::None) {
    CalendarReading failed;
    failed.error = events.error;
    return tell(calendarReadMessage(failed, source), true);
  }
  if (events.daySlots.empty()) return tell(calendar_text::noTimedEvents(day), false);
  // The dialog has five slots: the day's first five, and the rest told.
  const size_t taken = std::min<size_t>(events.daySlots.size(), kMaxCalendarSlots);
  const std::vector<CalendarSlot> first(events.daySlots.begin(),
                                        events.daySlots.begin() + static_cast<ptrdiff_t>(taken));
  fillFromCalendar(dialog, first);
  // The filled dialog is drawn before any box, so the person sees what was taken.
  if (changed_) changed_();
  const int rest = static_cast<int>(events.daySlots.size() - taken) + events.leftOut;
  if (rest > 0) tell(calendar_text::someLeftOut(day, static_cast<int>(taken), rest), false);
}

void CalendarCommands::exportDay(EntryDialogModel& dialog) {
  const Clock& clock = program_.services().clock;
  const QDate day = dialogDay(dialog, clock);
  const std::vector<CalendarSlot> daySlots = dialogSlots(dialog);
  if (daySlots.empty()) return tell(calendar_text::nothingToExport(day), false);
  const std::optional<QString> path =
      files_.saveFile(calendar_text::exportFileTitle(), calendar_text::exportFileName(day),
                      calendar_text::fileFilter());
  if (!path) return;
  const Moment now = clock.now();
  const QByteArray bytes =
      vemra::exportDay(day, daySlots, QTimeZone::systemTimeZone(), QDateTime(now.date, now.time));
  exportCalendarFile(program_.services().files, program_.services().prompter, *path, bytes);
}

void CalendarCommands::tell(const QString& text, bool problem) {
  program_.services().prompter.message(
      {text, calendar_text::title(), Buttons::Ok, problem ? Icon::Exclamation : Icon::Information});
}

}  // namespace vemra
