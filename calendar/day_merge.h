#pragma once

#include "calendar/day_events.h"

#include <vector>

// The day of several calendars at once, as one day of slots.
namespace vemra {

// The events of `days` (each a calendar's day, read without error) as one day: an
// event that two calendars hold (the same non-empty UID and RECURRENCE-ID) once, as
// the first of them has it, with its details; sorted by start, then end, then the
// order of `days`; the first kMaxDaySlots of them, the rest counted in leftOut with
// those each day had left out already (which are not compared: a duplicate among them
// counts twice). The owners' addresses of all, each once.
DayEvents mergeDays(const std::vector<DayEvents>& days);

}  // namespace vemra
