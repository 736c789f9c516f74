#pragma once

#include "platform/timer.h"

#include <optional>

namespace vemra::test {

// A timer that fires only when the test says so and tells what delay was asked.
class FakeTimer final : public Timer {
 public:
  void onTimeout(std::function<void()> callback) override { callback_ = std::move(callback); }
  void start(std::chrono::milliseconds delay, Precision precision) override {
    delay_ = delay;
    precision_ = precision;
  }
  void stop() override { delay_.reset(); }

  bool armed() const { return delay_.has_value(); }
  std::optional<std::chrono::milliseconds> delay() const { return delay_; }
  Precision precision() const { return precision_; }
  // Fires the armed shot; the callback may arm it again.
  void fire() {
    delay_.reset();
    if (callback_) callback_();
  }

 private:
  std::function<void()> callback_;
  std::optional<std::chrono::milliseconds> delay_;
  Precision precision_ = Precision::Coarse;
};

}  // namespace vemra::test
