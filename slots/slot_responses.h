#pragma once

// The layout responses of the main window's hidden slot state: the slot-count
// selection Op1 sets the window height, the start switches CH1 and end switches CH2
// show and hide the slots' rows and size their frames. Each runs inside the
// statement that changed the option or switch, as the controls raise them.
namespace vemra {

class MainWindowModel;

// Outer height of the main window for 1 to 5 slots, by the selected option's index.
int slotCountWindowHeight(int optionIndex);

// Raised when Op1(optionIndex) becomes selected.
void slotCountResponse(MainWindowModel& main, int optionIndex);
// Raised when any start switch changes: lays out all five slots from their own
// start switches, then sizes the frames.
void startSwitchResponse(MainWindowModel& main);
// Raised when any end switch changes: shows or hides all five end rows, then sizes
// the frames.
void endSwitchResponse(MainWindowModel& main);
// Sizes each slot frame from the numeric values of its two ahead flags.
void frameHeightStep(MainWindowModel& main);

// Attaches the three responses to the selection and the ten switches.
void attachSlotResponses(MainWindowModel& main);

}  // namespace vemra
