#include "calendar/day_window.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vemra {
namespace {

int startMinute(const CalendarSlot& s) { return s.startHour * 60 + s.startMinute; }
// An event with no length ends as it starts.
int endMinute(const CalendarSlot& s) {
  return std::max(startMinute(s), s.endHour * 60 + s.endMinute);
}
// The minute from which the event no longer holds a slot.
int leavesAt(const CalendarSlot& s) { return endMinute(s) + kEndedShownMinutes; }
int leavesAt(const std::vector<CalendarSlot>& day, int i) {
  return leavesAt(day[static_cast<std::size_t>(i)]);
}

}  // namespace

DayWindow dayWindowAt(const std::vector<CalendarSlot>& day, QTime now) {
  DayWindow window;
  const int size = static_cast<int>(day.size());
  if (size <= kMaxCalendarSlots) {
    for (int i = 0; i < size; ++i) window.shown.push_back(i);
    return window;
  }
  const int minute = now.isValid() ? now.hour() * 60 + now.minute() : 0;
  std::vector<int> staying;
  for (int i = 0; i < size; ++i)
    if (leavesAt(day, i) > minute) staying.push_back(i);
  // Late in the day, fewer than five are left: those that left last stay beside them,
  // shown as ended, as a short day's do, and nothing changes any more.
  if (static_cast<int>(staying.size()) < kMaxCalendarSlots) {
    std::vector<int> gone;
    for (int i = 0; i < size; ++i)
      if (leavesAt(day, i) <= minute) gone.push_back(i);
    // The last to leave first; of those that left together, the later ones.
    std::sort(gone.begin(), gone.end(), [&day](int a, int b) {
      return std::pair(leavesAt(day, a), a) > std::pair(leavesAt(day, b), b);
    });
    std::vector<int> shown = staying;
    for (const int i : gone) {
      if (static_cast<int>(shown.size()) == kMaxCalendarSlots) break;
      shown.push_back(i);
    }
    std::sort(shown.begin(), shown.end());
    window.shown = shown;
    return window;
  }
  window.shown.assign(staying.begin(), staying.begin() + std::ptrdiff_t{kMaxCalendarSlots});
  if (static_cast<int>(staying.size()) > kMaxCalendarSlots) {
    int first = 24 * 60;
    for (const int i : window.shown) first = std::min(first, leavesAt(day, i));
    if (first < 24 * 60) window.nextChange = QTime(first / 60, first % 60);
  }
  return window;
}

}  // namespace vemra
