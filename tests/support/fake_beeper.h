#pragma once

#include "platform/beeper.h"
#include "platform/notifier.h"

#include <functional>
#include <utility>
#include <vector>

namespace vemra::test {

// Records every beep call.
class FakeBeeper final : public Beeper {
 public:
  struct Call {
    int timeIndex;
    double timeNumber;
    friend bool operator==(const Call&, const Call&) = default;
  };
  void beep(int timeIndex, double timeNumber) override { calls.push_back({timeIndex, timeNumber}); }
  std::vector<Call> calls;
};

// Records every notification, and invokes its actions as a user would.
class FakeNotifier final : public Notifier {
 public:
  void notify(const TimeReached& reached) override { notices.push_back(reached); }
  void notifyText(const QString& summary, const QString& body) override {
    texts.push_back({summary, body});
  }
  void onSnooze(std::function<void(const TimeReached&)> snooze) override {
    snooze_ = std::move(snooze);
  }
  void onJoin(std::function<void(const TimeReached&)> join) override { join_ = std::move(join); }
  // The user asks for `notice` again ("5分後に再通知").
  void invokeSnooze(const TimeReached& notice) {
    if (snooze_) snooze_(notice);
  }
  // The user asks to join the meeting of `notice` ("参加").
  void invokeJoin(const TimeReached& notice) {
    if (join_) join_(notice);
  }
  std::vector<TimeReached> notices;
  struct Text {
    QString summary, body;
  };
  std::vector<Text> texts;

 private:
  std::function<void(const TimeReached&)> snooze_;
  std::function<void(const TimeReached&)> join_;
};

}  // namespace vemra::test
