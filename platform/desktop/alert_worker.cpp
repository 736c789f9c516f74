#include "platform/desktop/alert_worker.h"

namespace vemra {

AlertWorker::AlertWorker(AlertSoundFactory makeSound, QObject* bellContext,
                         std::function<void()> bell)
    : makeSound_(std::move(makeSound)), bellContext_(bellContext), bell_(std::move(bell)) {}

AlertWorker::~AlertWorker() = default;

void AlertWorker::play() {
  pending.store(false);
  if (!sound_ && makeSound_) sound_ = makeSound_();
  if (!sound_ || !sound_->isAvailable()) {
    // A sound server that was away, or a device that went, may be back by the next
    // alert: that one makes a new backend.
    sound_.reset();
    // The bell belongs to the display connection, which lives on the beeping thread.
    QMetaObject::invokeMethod(bellContext_, bell_, Qt::QueuedConnection);
    return;
  }
  if (sound_->isPlaying()) return;
  sound_->play();
}

void AlertWorker::release() { sound_.reset(); }

}  // namespace vemra
