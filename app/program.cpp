#include "app/program.h"

#include "clock/display_settings.h"
#include "clock/tick.h"
#include "platform/prompter.h"
#include "slots/slot_responses.h"

namespace vemra {

ProgramModel::ProgramModel(Services services)
    : services_(services),
      clockTick_(std::make_unique<ClockTick>(main_, services.clock, services.beeper)) {
  addCommand(QStringLiteral("MNUC(3)"), [this] { askToExit(); });
  attachSlotResponses(main_);
  addDisplaySettingCommands(*this);
}

ProgramModel::~ProgramModel() = default;

void ProgramModel::tick() { clockTick_->run(); }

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
  const Answer answer =
      services_.prompter.message({QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                                  Buttons::OkCancel, Icon::Information});
  if (answer != Answer::Ok) return;
  closeMainWindow();
}

void ProgramModel::closeMainWindow() {
  main_.window().setVisible(false);
  ended_ = true;
}

}  // namespace vemra
