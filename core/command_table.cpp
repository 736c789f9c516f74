#include "core/command_table.h"

namespace vemra {

void CommandTable::add(const QString& control, std::function<void()> command) {
  commands_.insert(control, std::move(command));
}

bool CommandTable::run(QStringView control) const {
  const auto it = commands_.constFind(control.toString());
  if (it == commands_.constEnd()) return false;
  // A copy: a command may replace the table's entries while it runs.
  const std::function<void()> command = it.value();
  command();
  return true;
}

}  // namespace vemra
