/*
 * Implements Timer on a single-shot QTimer whose timeout calls the one stored callback, if one is
 * set.
 */
#pragma once

#include "platform/timer.h"

#include <QTimer>

namespace vemra {

class QtTimer final : public Timer {
 public:
  QtTimer();
  void onTimeout(std::function<void()> callback) override;
  void start(std::chrono::milliseconds delay, Precision precision) override;
  void stop() override;

 private:
  QTimer timer_;
  std::function<void()> callback_;
};

}  // namespace vemra
