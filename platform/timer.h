#pragma once

#include <chrono>
#include <functional>

namespace vemra {

// The shell's tick source: one shot after a given delay, started anew by whoever
// handles the shot. The timer only samples; the time itself comes from the Clock.
class Timer {
 public:
  enum class Precision { Coarse, Precise };

  virtual ~Timer() = default;
  virtual void onTimeout(std::function<void()> callback) = 0;
  // Fires once after `delay`; a call while armed re-arms it.
  virtual void start(std::chrono::milliseconds delay, Precision precision) = 0;
  virtual void stop() = 0;
};

}  // namespace vemra
