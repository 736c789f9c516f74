#pragma once

// The rules that hold the dialog's boxes within their bounds while they are typed.
// Each runs on every real change of its box's text, the program's as well as the
// user's; a rule that rewrites its own box runs again, nested, for the new text, and
// then finishes its own remaining steps.
namespace vemra {

class Clock;
class EntryDialogModel;
struct EntrySlot;

// Attaches the time rule to the twenty hour and minute boxes and the year, month and
// day rules to YY, MM and DD.
void attachFieldRules(EntryDialogModel& dialog, const Clock& clock);

// The date rules, run once more by the date frame's OK.
void runYearRule(EntryDialogModel& dialog, const Clock& clock);
void runMonthRule(EntryDialogModel& dialog, const Clock& clock);
void runDayRule(EntryDialogModel& dialog, const Clock& clock);

// The clear labels: " 日程項目" blanks the name; "時刻設定１" and "時刻設定２" blank
// the row's caption and hour to one space and empty its minute.
void clearName(EntrySlot& slot);
void clearStartRow(EntrySlot& slot);
void clearEndRow(EntrySlot& slot);

}  // namespace vemra
