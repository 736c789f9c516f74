/*
 * Registers a command for each menu item from a table of base name, item count and setter: the row
 * MNUE with count 2 gives MNUE(0) and MNUE(1), which pass 0 and 1 to chooseDateDisplay.
 */
#include "app/display_setting_commands.h"

#include "app/program.h"
#include "clock/display_settings.h"
#include "main_window/main_window.h"

namespace vemra {

void addDisplaySettingCommands(ProgramModel& program) {
  MainWindowModel& main = program.main();
  struct Group {
    const char* base;
    int count;
    void (*choose)(MainWindowModel&, int);
  };
  for (const Group& g :
       {Group{"MNUE", 2, chooseDateDisplay}, Group{"MNUF", 2, chooseTimeDisplay},
        Group{"MNUBC", 3, chooseBackground}, Group{"MNUFC", 3, chooseFontColour}}) {
    for (int i = 0; i < g.count; ++i) {
      // Copied because the command runs long after the table is gone.
      const auto choose = g.choose;
      program.addCommand(QStringLiteral("%1(%2)").arg(QLatin1StringView(g.base)).arg(i),
                         [&main, choose, i] { choose(main, i); });
    }
  }
}

}  // namespace vemra
