#include "app/program.h"

#include "platform/prompter.h"

namespace vemra {

ProgramModel::ProgramModel(Services services)
    : notices_(services.beeper, services.notifier, services.clock, main_),
      services_{services.clock, services.prompter, notices_, services.notifier} {
  addCommand(QStringLiteral("MNUC(3)"), [this] { askToExit(); });
}

ProgramModel::~ProgramModel() = default;

void ProgramModel::tick() {
  // The clock's tick comes with the running-clock subsystem.
}

bool ProgramModel::run(QStringView control) {
  const QString name = control.toString();
  if (main_.hasMenuItem(name) && !main_.menuItem(name).isVisible()) return false;
  const auto it = commands_.constFind(name);
  if (it == commands_.constEnd()) return false;
  // A copy: a command may replace the table's entries while it runs.
  const std::function<void()> command = it.value();
  command();
  return true;
}

void ProgramModel::addCommand(const QString& control, std::function<void()> command) {
  commands_.insert(control, std::move(command));
}

void ProgramModel::askToExit() {
  const Answer answer = services_.prompter.message(
      {QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"), Buttons::OkCancel,
       Icon::Information});
  if (answer != Answer::Ok) return;
  closeMainWindow();
}

void ProgramModel::closeMainWindow() {
  main_.window().setVisible(false);
  ended_ = true;
}

}  // namespace vemra
