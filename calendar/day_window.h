#pragma once

#include "calendar/day_events.h"

#include <QTime>

#include <optional>
#include <vector>

// Which of a calendar day's timed events the window shows at a time of the day. The
// window has five slots; a day of more keeps the five earliest that are still to come
// or running, and an event that has ended stays, marked as ended, for one minute more
// before the next one takes its place.
namespace vemra {

// How long an ended event stays in the window of a day of more than five.
inline constexpr int kEndedShownMinutes = 1;

struct DayWindow {
  // Indices into the day's events, in their order (start, then end); all of them for a
  // day of five or fewer.
  std::vector<int> shown;
  // When the window next changes (the first shown event to leave, while others wait
  // behind it); none for a day of five or fewer, and once nothing waits.
  std::optional<QTime> nextChange;
  friend bool operator==(const DayWindow&, const DayWindow&) = default;
};

// `day` in start order, as eventsOfDay and the merge give it.
DayWindow dayWindowAt(const std::vector<CalendarSlot>& day, QTime now);

}  // namespace vemra
