#pragma once

// The filling of the dialog from what the main window shows, on every opening.
namespace vemra {

class Clock;
class EntryDialogModel;
class MainWindowModel;

// Date, memo, the five slots (switches into the "記載" boxes, row captions, names,
// times) and last the slot count. Each box is set as typing would set it, so its
// rule runs; the main window is only read.
void fillFromMainWindow(EntryDialogModel& dialog, MainWindowModel& main, const Clock& clock);

}  // namespace vemra
