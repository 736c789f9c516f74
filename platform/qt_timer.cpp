#include "platform/qt_timer.h"

namespace vemra {

QtTimer::QtTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (callback_) callback_();
  });
}

void QtTimer::onTimeout(std::function<void()> callback) { callback_ = std::move(callback); }

void QtTimer::start(std::chrono::milliseconds delay, Precision precision) {
  // A coarse timer may fire up to 5% late, which at a second's distance is 50 ms.
  timer_.setTimerType(precision == Precision::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
  timer_.start(delay);
}

void QtTimer::stop() { timer_.stop(); }

}  // namespace vemra
