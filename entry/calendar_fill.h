#pragma once

#include "calendar/day_events.h"

#include <QDate>

#include <vector>

// The entry dialog filled from a calendar's day, as a person would fill it.
namespace vemra {

class Clock;
class EntryDialogModel;

// The day the dialog's date boxes name, through their copies: today's parts where a
// box is empty, and today when the boxes make no date.
QDate dialogDay(EntryDialogModel& dialog, const Clock& clock);

// Selects the slot count for `daySlots` (at most five are taken), then types each
// slot's name, start and end into its boxes, whose rules hold them, and checks the
// "記載" boxes of the times filled. The slots beyond the count are cleared through
// their clear labels and unchecked, so no hidden time of another day stays behind.
// With no slots nothing changes. Nothing is committed.
void fillFromCalendar(EntryDialogModel& dialog, const std::vector<CalendarSlot>& daySlots);

// Sets the date boxes to `day`, as typed.
void setDialogDay(EntryDialogModel& dialog, QDate day);

// The dialog's slots within its slot count whose start box is checked, as the
// calendar keeps them: what a day exports.
std::vector<CalendarSlot> dialogSlots(EntryDialogModel& dialog);

}  // namespace vemra
