#include "platform/desktop/sound_beeper.h"

#include "platform/desktop/alert_worker.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSemaphore>

#include <memory>

namespace vemra {

SoundBeeper::SoundBeeper(std::function<qint64()> secondOf, AlertSoundFactory makeSound,
                         std::function<void()> bell)
    : secondOf_(std::move(secondOf)),
      bellContext_(std::make_unique<QObject>()),
      thread_(std::make_unique<QThread>()) {
  if (!bell) bell = [] { QApplication::beep(); };
  worker_ = new AlertWorker(std::move(makeSound), bellContext_.get(), std::move(bell));
  worker_->moveToThread(thread_.get());
  // Once the loop has ended, on the worker's own thread: the sound backend goes first,
  // so that the objects Qt Multimedia deletes later are among the deferred deletions
  // the finishing thread still carries out; then the worker.
  AlertWorker* worker = worker_;
  QObject::connect(thread_.get(), &QThread::finished, worker_, [worker] { worker->release(); });
  QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
  thread_->setObjectName(QStringLiteral("vemra-alert"));
  thread_->start();
}

SoundBeeper::~SoundBeeper() {
  thread_->quit();
  // A sound server that hangs could keep the worker inside a call for good. The
  // program is ending then: let the thread go rather than hold up the exit, and keep
  // alive what it may still touch.
  if (!thread_->wait(QDeadlineTimer(3000))) {
    (void)thread_.release();
    (void)bellContext_.release();
  }
}

void SoundBeeper::beep(int /*timeIndex*/, double timeNumber) {
  if (!gate_.admit(secondOf_(), timeNumber)) return;
  if (worker_->pending.exchange(true)) return;
  AlertWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker, [worker] { worker->play(); }, Qt::QueuedConnection);
}

bool SoundBeeper::sync(std::chrono::milliseconds deadline) {
  // Shared: a worker that catches up after the deadline still releases it.
  const auto done = std::make_shared<QSemaphore>();
  QMetaObject::invokeMethod(
      worker_, [done] { done->release(); }, Qt::QueuedConnection);
  return done->tryAcquire(1, static_cast<int>(deadline.count()));
}

}  // namespace vemra
