#pragma once

// The menu "表示設定(&S)": which date and time labels are shown and the window's
// colours, for the rest of the run. Each choice sets the check marks of its group.
namespace vemra {

class MainWindowModel;

// MNUE: 0 the English weekday LD(0), 1 the Japanese LD(1).
void chooseDateDisplay(MainWindowModel& main, int index);
// MNUF: 0 the 24-hour clock LT(1), 1 the 12-hour LT(0).
void chooseTimeDisplay(MainWindowModel& main, int index);
// MNUBC: the background of the window, the five slot frames and the backdrop BBB.
void chooseBackground(MainWindowModel& main, int index);
// MNUFC: the text colour of the ten countdown labels.
void chooseFontColour(MainWindowModel& main, int index);

}  // namespace vemra
