#include "clock/day_state.h"

#include "clock/cell_value.h"
#include "clock/time_left.h"
#include "core/cell_text.h"
#include "main_window/main_window.h"

namespace vemra {
namespace {

// As the entry dialog and the notices write a time: "9:05"; empty for a time not set
// (a time number of 0, which the notices do not tell either).
QString timeText(const Label& hour, const Label& minute) {
  if (!(cellValue(timeNumberText(hour.caption(), minute.caption())) > 0)) return {};
  const double minutes = numericValue(minute.caption());
  const QString minuteText = plainNumber(minutes);
  return plainNumber(numericValue(hour.caption())) + QLatin1Char(':') +
         (minutes >= 0 && minutes < 10 ? QStringLiteral("0") + minuteText : minuteText);
}

}  // namespace

DayState dayState(MainWindowModel& main, QTime now) { return DayStateReader().read(main, now); }

DayState DayStateReader::read(MainWindowModel& main, QTime now) {
  DayState day;
  if (main.label(u"TAK").isVisible()) return day;
  const int count = main.slotCountSelection().selected() + 1;
  kept_.resize(kSlotCount);
  qint64 nextLeft = 0;
  for (int n = 1; n <= count; ++n) {
    SlotControls& s = main.slot(n);
    std::optional<Kept>& kept = kept_[static_cast<size_t>(n - 1)];
    if (!kept || kept->name != s.frame.caption() || kept->startHour != s.startHour.caption() ||
        kept->startMinute != s.startMinute.caption() || kept->endHour != s.endHour.caption() ||
        kept->endMinute != s.endMinute.caption()) {
      kept = Kept{s.frame.caption(),
                  s.startHour.caption(),
                  s.startMinute.caption(),
                  s.endHour.caption(),
                  s.endMinute.caption(),
                  {n, trimSpaces(s.frame.caption()), timeText(s.startHour, s.startMinute),
                   timeText(s.endHour, s.endMinute), true}};
    }
    SlotTimes slot = kept->texts;
    for (const bool isEnd : {false, true}) {
      const QString& time = isEnd ? slot.end : slot.start;
      if (time.isEmpty()) continue;
      day.hasDay = true;
      const qint64 left = isEnd ? timeLeft(s.endHour.caption(), s.endMinute.caption(), now)
                                : timeLeft(s.startHour.caption(), s.startMinute.caption(), now);
      if (left <= 0) continue;
      slot.ended = false;
      if (day.next && left >= nextLeft) continue;
      nextLeft = left;
      day.next = NextTime{n, slot.name, isEnd, time, static_cast<int>((left + 59) / 60)};
    }
    day.slotTimes.push_back(std::move(slot));
  }
  if (!day.hasDay) day = DayState{};
  return day;
}

}  // namespace vemra
