#pragma once

#include "calendar/day_child.h"
#include "calendar/day_parser.h"
#include "platform/child_run.h"

#include <QObject>
#include <QStringList>

// The program's day parser: each parse in a child process (day_child.h) with its own
// CPU and memory limits, killed at a wall-clock budget, its answer handed back from
// the event loop.
namespace vemra {

class ProcessDayParser final : public CalendarDayParser {
 public:
  // The child is `program` run with `arguments` and the child's variable set: the
  // program itself (programDayChild), or in tests a small executable that runs
  // runDayChild.
  ProcessDayParser(QString program, QStringList arguments,
                   std::chrono::milliseconds budget = kDayChildBudget);
  void parse(const QByteArray& ics, QDate day, const QTimeZone& zone, Done done) override;

  // The running program, to be started again as the child: the executable this
  // process runs, even when its file has since been replaced by an upgrade.
  static QString runningProgram();

 private:
  ChildRun children_;
  std::chrono::milliseconds budget_;
  QObject context_;  // answers given without a child go with this object
};

}  // namespace vemra
