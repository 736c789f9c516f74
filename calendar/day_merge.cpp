#include "calendar/day_merge.h"

#include <algorithm>

namespace vemra {

DayEvents mergeDays(const std::vector<DayEvents>& days) {
  struct Event {
    CalendarSlot slot;
    EventIdentity id;
    SlotDetails details;
  };
  std::vector<Event> events;
  DayEvents merged;
  for (const DayEvents& day : days) {
    merged.leftOut += day.leftOut;
    for (const QString& owner : day.ownerAddresses)
      if (!merged.ownerAddresses.contains(owner)) merged.ownerAddresses << owner;
    for (size_t i = 0; i < day.daySlots.size(); ++i) {
      const EventIdentity id = i < day.identities.size() ? day.identities[i] : EventIdentity{};
      const bool known =
          !id.uid.isEmpty() &&
          std::any_of(events.begin(), events.end(), [&id](const Event& e) { return e.id == id; });
      if (!known)
        events.push_back(
            {day.daySlots[i], id, i < day.details.size() ? day.details[i] : SlotDetails{}});
    }
  }
  const auto minutes = [](int hour, int minute) { return hour * 60 + minute; };
  std::stable_sort(events.begin(), events.end(), [&minutes](const Event& a, const Event& b) {
    const int aStart = minutes(a.slot.startHour, a.slot.startMinute);
    const int bStart = minutes(b.slot.startHour, b.slot.startMinute);
    if (aStart != bStart) return aStart < bStart;
    return minutes(a.slot.endHour, a.slot.endMinute) < minutes(b.slot.endHour, b.slot.endMinute);
  });
  const size_t kept = std::min<size_t>(events.size(), kMaxDaySlots);
  for (size_t i = 0; i < kept; ++i) {
    merged.daySlots.push_back(events[i].slot);
    merged.identities.push_back(events[i].id);
    merged.details.push_back(events[i].details);
  }
  merged.leftOut += static_cast<int>(events.size() - kept);
  return merged;
}

}  // namespace vemra
