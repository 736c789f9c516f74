#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// A child program given bytes on its standard input, whose standard output is its
// answer: for work that may not end (a parse inside a library), which the child bounds
// with its own limits (platform/child_limits.h) and the parent ends, by its PID, at a
// wall-clock budget. The caller's thread never waits for it.
namespace vemra {

struct ChildAnswer {
  enum class End {
    Exited,         // ended by itself: see exitCode
    OverBudget,     // still running at the budget, killed
    Crashed,        // ended by a signal: its own CPU or memory limit, or a fault
    TooMuchOutput,  // wrote more than allowed, killed
    FailedToStart,
  };
  End end = End::FailedToStart;
  int exitCode = 0;
  QByteArray output;  // what it wrote to its standard output, when it exited
  bool ok() const { return end == End::Exited && exitCode == 0; }
};

class ChildRun {
 public:
  struct Limits {
    std::chrono::milliseconds budget{8000};
    qsizetype maxOutput = 64 * 1024;
  };
  using Done = std::function<void(const ChildAnswer&)>;

  // `environment` entries ("NAME=value") are added to this process's own.
  ChildRun(QString program, QStringList arguments, QStringList environment = {});
  // Kills the children still running; their `done` never runs.
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  // Starts a child with `input` on its standard input, its pieces one after the other,
  // closed after them; `done` runs once, later, from the event loop (never inside this
  // call), unless this object is destroyed first. Children run side by side. The pieces
  // are shared, not copied, until the child has read them.
  void run(const QByteArrayList& input, const Limits& limits, Done done);

 private:
  QString program_;
  QStringList arguments_;
  QStringList environment_;
  // Parent of each child's QProcess and timer, so that they go with this object.
  QObject owner_;
};

}  // namespace vemra
