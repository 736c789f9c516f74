#pragma once

namespace vemra {

class ProgramModel;
class ScheduleStore;

// Registers the store's menu items and record buttons with the program.
void registerStoreCommands(ProgramModel& program, ScheduleStore& store);

}  // namespace vemra
