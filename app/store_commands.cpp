/*
 * Binds control names to the store's operations, so that ProgramModel::run reaches them by name.
 */
#include "app/store_commands.h"

#include "app/program.h"
#include "store/schedule_store.h"

namespace vemra {

// Each command keeps a reference to `store`, which must outlive it; ProgramModel declares its
// store before its command table, so the commands go first.
void registerStoreCommands(ProgramModel& program, ScheduleStore& store) {
  program.addCommand(QStringLiteral("MNUA(0)"), [&store] { store.saveOrOpen(); });
  program.addCommand(QStringLiteral("MNUB(2)"), [&store] { store.saveAs(); });
  program.addCommand(QStringLiteral("MNU1"), [&store] { store.appendRecord(); });
  program.addCommand(QStringLiteral("MNU2"), [&store] { store.deleteRecord(); });
  program.addCommand(QStringLiteral("MNU3"), [&store] { store.deleteFile(); });
  program.addCommand(QStringLiteral("PreviousRecord"), [&store] { store.previousRecord(); });
  program.addCommand(QStringLiteral("NextRecord"), [&store] { store.nextRecord(); });
}

}  // namespace vemra
