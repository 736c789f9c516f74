#pragma once

// The slot-count selection Op1 of the main window's hidden slot state sets the
// window height. It runs inside the statement that selected the option.
namespace vemra {

class MainWindowModel;

// Outer height of the main window for 1 to 5 slots, by the selected option's index.
int slotCountWindowHeight(int optionIndex);

// Raised when Op1(optionIndex) becomes selected.
void slotCountResponse(MainWindowModel& main, int optionIndex);

}  // namespace vemra
