#include "platform/child_run.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <memory>

namespace vemra {
namespace {

// What one child has done so far.
struct Progress {
  ChildRun::Done done;
  QByteArray output;
  bool overBudget = false;
  bool tooMuchOutput = false;
  bool answered = false;
};

}  // namespace

ChildRun::ChildRun(QString program, QStringList arguments, QStringList environment)
    : program_(std::move(program)),
      arguments_(std::move(arguments)),
      environment_(std::move(environment)) {}

ChildRun::~ChildRun() {
  // No answer once the owner is going: the processes are killed without being heard.
  for (QProcess* process : owner_.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    process->kill();
    process->waitForFinished(1000);
  }
}

void ChildRun::run(const QByteArrayList& input, const Limits& limits, Done done) {
  auto* process = new QProcess(&owner_);
  auto progress = std::make_shared<Progress>();
  progress->done = std::move(done);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& entry : environment_) {
    const qsizetype equals = entry.indexOf(u'=');
    environment.insert(entry.left(equals), equals < 0 ? QString() : entry.mid(equals + 1));
  }
  process->setProcessEnvironment(environment);
  // The child says nothing the person should see; what it might print is dropped.
  process->setStandardErrorFile(QProcess::nullDevice());
  process->setProgram(program_);
  process->setArguments(arguments_);

  auto* budget = new QTimer(process);
  budget->setSingleShot(true);
  budget->setTimerType(Qt::PreciseTimer);

  // Answers once, from the event loop, and lets the process go.
  const auto answer = [this, process, progress](ChildAnswer a) {
    if (progress->answered) return;
    progress->answered = true;
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    process->deleteLater();
    QMetaObject::invokeMethod(
        &owner_, [progress, a] { progress->done(a); }, Qt::QueuedConnection);
  };

  QObject::connect(budget, &QTimer::timeout, process, [process, progress] {
    progress->overBudget = true;
    process->kill();
  });
  QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                   [process, progress, max = limits.maxOutput] {
                     progress->output += process->readAllStandardOutput();
                     if (progress->output.size() > max && !progress->tooMuchOutput) {
                       progress->tooMuchOutput = true;
                       process->kill();
                     }
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [answer](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) answer({});
                   });
  QObject::connect(process, &QProcess::finished, process,
                   [process, progress, answer](int exitCode, QProcess::ExitStatus status) {
                     ChildAnswer a;
                     if (progress->overBudget) {
                       a.end = ChildAnswer::End::OverBudget;
                     } else if (progress->tooMuchOutput) {
                       a.end = ChildAnswer::End::TooMuchOutput;
                     } else if (status == QProcess::CrashExit) {
                       a.end = ChildAnswer::End::Crashed;
                     } else {
                       a.end = ChildAnswer::End::Exited;
                       a.exitCode = exitCode;
                       a.output = progress->output + process->readAllStandardOutput();
                     }
                     answer(a);
                   });

  budget->start(limits.budget);
  process->start(QIODevice::ReadWrite);
  for (const QByteArray& piece : input) process->write(piece);
  process->closeWriteChannel();
}

}  // namespace vemra
