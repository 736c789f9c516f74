#pragma once

// The start switches CH1 and end switches CH2 of the main window's hidden slot state
// show and hide the slots' rows and size their frames. Each runs inside the
// statement that changed the switch.
namespace vemra {

class MainWindowModel;

// Raised when any start switch changes: lays out all five slots from their own
// start switches, then sizes the frames.
void startSwitchResponse(MainWindowModel& main);
// Raised when any end switch changes: shows or hides all five end rows, then sizes
// the frames.
void endSwitchResponse(MainWindowModel& main);
// Sizes each slot frame from the numeric values of its two ahead flags.
void frameHeightStep(MainWindowModel& main);

}  // namespace vemra
