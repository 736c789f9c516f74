// A day's events from any bytes: the first byte chooses the zone, the next two the day
// (days from 2024-03-05, signed), the rest is the calendar. Whatever the bytes, there
// are at most kMaxDaySlots slots (more only counted once the bound is full), each
// within the day from 0:00 to 24:00 and ending no earlier than it starts, each with
// its details (texts within their bound, a link that may be opened or none, a few
// normalised addresses), and nothing crashes or hangs (libFuzzer's timeout).
#include "calendar/day_events.h"
#include "calendar/event_concern.h"
#include "calendar/meeting_link.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

#include <array>
#include <cstdint>

namespace vemra::fuzz {
namespace {

constexpr std::array<const char*, 6> kZones = {"Asia/Tokyo",       "UTC",
                                               "Europe/Berlin",    "America/New_York",
                                               "Australia/Sydney", "Pacific/Chatham"};

void check(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const QTimeZone zone(kZones[input.byte() % kZones.size()]);
  const int high = input.byte();
  const auto offset = static_cast<int16_t>((high << 8) | input.byte());
  const QDate day = QDate(2024, 3, 5).addDays(offset);
  const QByteArray ics = input.rest();

  const DayEvents events = eventsOfDay(ics, day, zone);
  const QString what = shown(ics);
  if (events.daySlots.size() > static_cast<size_t>(kMaxDaySlots))
    failed("at most the day's bound of slots", __FILE__, __LINE__, what);
  if (events.leftOut > 0 && events.daySlots.size() != static_cast<size_t>(kMaxDaySlots))
    failed("events left out only beyond a full day", __FILE__, __LINE__, what);
  if (events.leftOut < 0) failed("a count of left-out events", __FILE__, __LINE__, what);
  if (events.error != CalendarReadError::None && (!events.daySlots.empty() || events.leftOut != 0))
    failed("an error gives no events", __FILE__, __LINE__, what);
  if (events.details.size() != events.daySlots.size())
    failed("details for each slot", __FILE__, __LINE__, what);
  auto normalised = [](const QStringList& addresses, int max) {
    if (addresses.size() > max) return false;
    for (const QString& a : addresses)
      if (a.isEmpty() || normalAddress(a) != a) return false;
    return true;
  };
  if (!normalised(events.ownerAddresses, kMaxOwnerAddresses))
    failed("a few normalised owner addresses", __FILE__, __LINE__, what);
  for (const SlotDetails& d : events.details) {
    if (d.summary.size() > kMaxEventTextLength || d.location.size() > kMaxEventTextLength)
      failed("texts within their bound", __FILE__, __LINE__, what);
    if (!d.meetingLink.isEmpty() && !isOpenableLink(d.meetingLink))
      failed("a link that may be opened, or none", __FILE__, __LINE__, what);
    if (!normalised(d.declinedBy, kMaxDeclinedAddresses))
      failed("a few normalised declined addresses", __FILE__, __LINE__, what);
  }
  for (const CalendarSlot& s : events.daySlots) {
    const int start = s.startHour * 60 + s.startMinute;
    const int end = s.endHour * 60 + s.endMinute;
    if (s.startHour < 0 || s.startHour > 23 || s.startMinute < 0 || s.startMinute > 59)
      failed("a start within the day", __FILE__, __LINE__, what);
    if (s.endHour < 0 || s.endHour > 24 || s.endMinute < 0 || s.endMinute > 59 || end > 24 * 60)
      failed("an end within the day or at 24:00", __FILE__, __LINE__, what);
    if (end < start) failed("an end no earlier than the start", __FILE__, __LINE__, what);
  }
}

}  // namespace
}  // namespace vemra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vemra::fuzz::check(data, size);
  return 0;
}
