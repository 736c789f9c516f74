#pragma once

#include "platform/desktop/alert_sound.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace vemra {

// The alert's worker thread side: makes the sound backend at the first request and
// owns it; plays it unless it still plays; asks the beeping thread for the bell
// where no device answers.
class AlertWorker final : public QObject {
 public:
  AlertWorker(AlertSoundFactory makeSound, QObject* bellContext, std::function<void()> bell);
  ~AlertWorker() override;

  // Set by the beeping thread when it posts a request, cleared when one is handled.
  std::atomic<bool> pending{false};
  void play();
  // Destroys the sound backend, if there is one.
  void release();

 private:
  AlertSoundFactory makeSound_;
  std::unique_ptr<AlertSound> sound_;
  QObject* bellContext_;
  std::function<void()> bell_;
};

}  // namespace vemra
