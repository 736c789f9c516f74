#pragma once

#include "app/calendar_list.h"

#include <QStringList>

namespace vemra::test {

// The calendars followed, as the test sets them: what the dialog asks is recorded,
// an added calendar waits for its first reading, and the test moves states on and
// tells the listener, as the follower does from the event loop.
class FakeCalendarList final : public CalendarList {
 public:
  std::vector<CalendarState> calendars() const override { return states; }
  void add(const QString& source) override {
    added << source;
    for (const CalendarState& c : states)
      if (c.source == source) return;
    CalendarState waiting;
    waiting.source = source;
    states.push_back(waiting);
    changed();
  }
  void remove(int index) override {
    removed.push_back(index);
    states.erase(states.begin() + index);
    changed();
  }
  void readAll() override { ++readAllCount; }
  void onChanged(std::function<void()> changed) override { changed_ = std::move(changed); }

  // Tells the listener that `states` changed.
  void changed() {
    if (changed_) changed_();
  }
  bool hasListener() const { return static_cast<bool>(changed_); }

  std::vector<CalendarState> states;
  QStringList added;
  std::vector<int> removed;
  int readAllCount = 0;

 private:
  std::function<void()> changed_;
};

}  // namespace vemra::test
