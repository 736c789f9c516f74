#pragma once

namespace vemra {

class ProgramModel;

// Registers the items of "表示設定(&S)" with the program: MNUE(0..1), MNUF(0..1),
// MNUBC(0..2) and MNUFC(0..2), each choosing its display setting.
void addDisplaySettingCommands(ProgramModel& program);

}  // namespace vemra
