/*
 * Carries a day and its events into the entry dialog and back out. Dates are read from the copies
 * YY1, MM1 and DD1 but written to the boxes YY, MM and DD. Events go slot by slot, numbered from
 * 1, and the start and end checks decide which times count when the slots are read back.
 */
#include "entry/calendar_fill.h"

#include "core/cell_text.h"
#include "entry/entry_dialog.h"
#include "entry/field_rules.h"
#include "platform/clock.h"

#include <algorithm>

namespace vemra {

// The number in YY only decides whether the boxes are used at all; the year itself comes from YY1.
// Copies reading 2024, 2 and 30 make an invalid QDate, so the clock's date is returned.
QDate dialogDay(EntryDialogModel& dialog, const Clock& clock) {
  const double year = numericValue(dialog.textBox(u"YY").text());
  const QDate day(static_cast<int>(numericValue(dialog.textBox(u"YY1").text())),
                  static_cast<int>(numericValue(dialog.textBox(u"MM1").text())),
                  static_cast<int>(numericValue(dialog.textBox(u"DD1").text())));
  if (year <= 0 || !day.isValid()) return clock.now().date;
  return day;
}

void setDialogDay(EntryDialogModel& dialog, QDate day) {
  const auto digits = [](int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
  };
  dialog.textBox(u"YY").setText(digits(day.year(), 4));
  dialog.textBox(u"MM").setText(digits(day.month(), 2));
  dialog.textBox(u"DD").setText(digits(day.day(), 2));
}

void fillFromCalendar(EntryDialogModel& dialog, const std::vector<CalendarSlot>& daySlots) {
  const int count = std::min(static_cast<int>(daySlots.size()), kEntrySlotCount);
  if (count == 0) return;
  // Options count from 0: three events select option 2, while seven are cut to five and select
  // option 4.
  dialog.slotCount().select(count - 1);
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    EntrySlot& s = dialog.slot(k);
    if (k > count) {
      // The name and the times go; the rows' titles stay, so that a later day with
      // more slots still has its "開始時刻" and "終了時刻".
      const QString startTitle = s.startText.text();
      // Both titles are saved before the clear calls and put back after them.
      const QString endTitle = s.endText.text();
      clearName(s);
      clearStartRow(s);
      clearEndRow(s);
      s.startText.setText(startTitle);
      s.endText.setText(endTitle);
      // commitEntry copies all five slots whatever the count, so a check left on here would reach
      // the main window as a flag of "1".
      s.startCheck.setValue(0);
      s.endCheck.setValue(0);
      continue;
    }
    const CalendarSlot& slot = daySlots.at(static_cast<size_t>(k - 1));
    // A row whose title was cleared gets the usual one back: an event has a start
    // and an end.
    if (trimSpaces(s.startText.text()).isEmpty()) s.startText.setText(QStringLiteral("開始時刻"));
    if (trimSpaces(s.endText.text()).isEmpty()) s.endText.setText(QStringLiteral("終了時刻"));
    s.name.setText(slot.name);
    s.startHour.setText(QString::number(slot.startHour));
    s.startMinute.setText(QString::number(slot.startMinute));
    s.endHour.setText(QString::number(slot.endHour));
    s.endMinute.setText(QString::number(slot.endMinute));
    s.startCheck.setValue(1);
    s.endCheck.setValue(1);
  }
}

// Unchecked slots leave no gap: with three slots selected and only 1 and 3 checked, the result has
// two entries.
std::vector<CalendarSlot> dialogSlots(EntryDialogModel& dialog) {
  std::vector<CalendarSlot> daySlots;
  const int count = dialog.slotCount().selected() + 1;  // none selected: none
  for (int k = 1; k <= count; ++k) {
    EntrySlot& s = dialog.slot(k);
    if (!s.startCheck.isOn()) continue;
    const auto number = [](const TextBox& box) {
      return static_cast<int>(numericValue(box.text()));
    };
    CalendarSlot slot;
    slot.name = s.name.text();
    slot.startHour = number(s.startHour);
    slot.startMinute = number(s.startMinute);
    slot.endHour = number(s.endHour);
    slot.endMinute = number(s.endMinute);
    // A slot without an end box checked ends where it starts.
    if (!s.endCheck.isOn()) {
      // A start of 9:30 gives an end of 9:30, whatever the end boxes hold.
      slot.endHour = slot.startHour;
      slot.endMinute = slot.startMinute;
    }
    daySlots.push_back(slot);
  }
  return daySlots;
}

}  // namespace vemra
