#include "app/next_time.h"

#include "clock/cell_value.h"
#include "clock/time_left.h"
#include "core/cell_text.h"
#include "main_window/main_window.h"

namespace vemra {

QString slotTitleOf(MainWindowModel& main, int slot) {
  const QString name = trimSpaces(main.slot(slot).frame.caption());
  return name.isEmpty() ? QStringLiteral("日程%1").arg(slot) : name;
}

QString timeTextOf(QStringView hourCell, QStringView minuteCell) {
  const double minutes = numericValue(minuteCell);
  const QString minuteText = plainNumber(minutes);
  return plainNumber(numericValue(hourCell)) + QLatin1Char(':') +
         (minutes >= 0 && minutes < 10 ? QStringLiteral("0") + minuteText : minuteText);
}

bool isTimeSet(MainWindowModel& main, int slot, bool isEnd) {
  const SlotControls& s = main.slot(slot);
  const Label& hour = isEnd ? s.endHour : s.startHour;
  const Label& minute = isEnd ? s.endMinute : s.startMinute;
  return cellValue(timeNumberText(hour.caption(), minute.caption())) > 0;
}

bool showsToday(MainWindowModel& main) { return !main.label(u"TAK").isVisible(); }

std::optional<ComingTime> nextTimeOf(MainWindowModel& main, const Moment& now) {
  if (!showsToday(main)) return std::nullopt;
  const int count = main.slotCountSelection().selected() + 1;
  std::optional<ComingTime> next;
  for (int n = 1; n <= count && n <= kSlotCount; ++n) {
    const SlotControls& s = main.slot(n);
    for (const bool isEnd : {false, true}) {
      if (!isTimeSet(main, n, isEnd)) continue;
      const Label& hour = isEnd ? s.endHour : s.startHour;
      const Label& minute = isEnd ? s.endMinute : s.startMinute;
      const qint64 msLeft =
          timeLeft(hour.caption(), minute.caption(), now.time) * 1000 - now.time.msec();
      if (msLeft <= 0 || (next && next->msLeft <= msLeft)) continue;
      next = ComingTime{n, isEnd, slotTitleOf(main, n), timeTextOf(hour.caption(), minute.caption()),
                      msLeft};
    }
  }
  return next;
}

}  // namespace vemra
