#pragma once

// The dialog's " OK": everything the dialog holds goes into the main window.
namespace vemra {

class Clock;
class EntryDialogModel;
class MainWindowModel;

// Writes, in this order, the date key, the date cells, the memo, the ten times, the
// slots' captions, names, ahead flags and ended marks, the slot count with the
// window height, the countdown labels' visibility, and shows "名前を付けて保存". It
// checks nothing: the field rules have held the boxes while they were typed, and a
// box that is no number counts as 0. Closing the dialog is the caller's.
void commitEntry(EntryDialogModel& dialog, MainWindowModel& main, const Clock& clock);

}  // namespace vemra
