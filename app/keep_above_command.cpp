#include "app/keep_above_command.h"

#include "app/program.h"
#include "main_window/main_window.h"
#include "platform/settings.h"

namespace vemra {
namespace {

const QString kKeepAboveKey = QStringLiteral("window/keepAbove");

void keepAbove(MainWindowModel& main, bool above) {
  main.window().setKeepAbove(above);
  main.menuItem(u"MNUAbove").setChecked(above);
}

}  // namespace

void addKeepAboveCommand(ProgramModel& program) {
  MainWindowModel& main = program.main();
  Settings& settings = program.services().settings;
  // Only a stored "true" keeps the window above: a damaged value reads as the default.
  keepAbove(main, settings.value(kKeepAboveKey).toString() == QStringLiteral("true"));
  program.addCommand(QStringLiteral("MNUAbove"), [&main, &settings] {
    const bool above = !main.window().keepsAbove();
    keepAbove(main, above);
    settings.setValue(kKeepAboveKey, above);
  });
}

}  // namespace vemra
