#pragma once

#include "platform/beeper.h"
#include "platform/notifier.h"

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

// Records every notification.
class FakeNotifier final : public Notifier {
 public:
  void notify(const TimeReached& reached) override { notices.push_back(reached); }
  void notifyText(const QString& summary, const QString& body) override {
    texts.push_back({summary, body});
  }
  std::vector<TimeReached> notices;
  struct Text {
    QString summary, body;
  };
  std::vector<Text> texts;
};

}  // namespace vemra::test
