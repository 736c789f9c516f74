#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>

namespace vemra {

// The commands of a window's controls, by the control's name ("MNUC(3)", "Command1"):
// each subsystem registers its own, and a click runs what is registered.
class CommandTable {
 public:
  // Registers the command of a control, replacing any it had.
  void add(const QString& control, std::function<void()> command);
  bool contains(QStringView control) const { return commands_.contains(control.toString()); }
  // Runs the control's command; false when it has none.
  bool run(QStringView control) const;

 private:
  QHash<QString, std::function<void()>> commands_;
};

}  // namespace vemra
