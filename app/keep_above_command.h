#pragma once

namespace vemra {

class ProgramModel;

// Registers "常に手前に表示(&A)" (MNUAbove) with the program: it keeps the main window above
// the other windows, or no longer. The choice is read from the settings here, once, and
// written back at each change; it is off until the user turns it on.
void addKeepAboveCommand(ProgramModel& program);

}  // namespace vemra
