#pragma once

#include "platform/beeper.h"
#include "platform/desktop/alert_gate.h"
#include "platform/desktop/alert_sound.h"

#include <QObject>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>

namespace vemra {

class AlertWorker;

// The alert a person hears: the program's alert sound, played on a worker thread,
// one sound per burst of beep calls (the calls of one clock second), never restarted
// while it still plays, none for a time number of 0. Where no sound device answers,
// Qt's bell rings instead, on the thread that beeped.
//
// Qt's PulseAudio output waits on the thread that opens it, so the sound lives on its
// own thread and beep() only posts a request there: a slow or absent sound server
// never stalls the clock. While one request still waits for a busy worker, further
// bursts add none, so a stalled server does not pile up sounds for later. A backend
// that finds no device is dropped, so a sound server that comes back is used again.
class SoundBeeper final : public Beeper {
 public:
  // `secondOf` tells the clock second a call belongs to. The sound backend is made on
  // the worker thread at the first alert, so a run without a time reached never
  // touches the sound server. `bell` is the fallback.
  explicit SoundBeeper(std::function<qint64()> secondOf,
                       AlertSoundFactory makeSound = &makeSoundEffectAlert,
                       std::function<void()> bell = {});
  ~SoundBeeper() override;
  SoundBeeper(const SoundBeeper&) = delete;
  SoundBeeper& operator=(const SoundBeeper&) = delete;

  void beep(int timeIndex, double timeNumber) override;

  // For tests and benchmarks: waits until the worker has handled every request posted
  // so far, or until `deadline` has passed (a worker held inside a sound server that
  // does not answer never catches up); returns whether it caught up. A bell it asked
  // for then waits in this thread's event queue.
  [[nodiscard]] bool sync(std::chrono::milliseconds deadline);

 private:
  std::function<qint64()> secondOf_;
  AlertGate gate_;
  // The bell is posted to this object, which lives on the beeping thread.
  std::unique_ptr<QObject> bellContext_;
  std::unique_ptr<QThread> thread_;
  AlertWorker* worker_ = nullptr;  // lives on thread_, deleted when it finishes
};

}  // namespace vemra
