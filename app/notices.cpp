#include "app/notices.h"

#include "core/cell_text.h"
#include "main_window/main_window.h"
#include "platform/clock.h"
#include "platform/notifier.h"

namespace vemra {
namespace {

// Minutes as the entry dialog writes them: two digits below 10, "00" for zero.
QString twoDigitMinutes(double minutes) {
  if (minutes >= 0 && minutes < 10) return QStringLiteral("0") + plainNumber(minutes);
  return plainNumber(minutes);
}

}  // namespace

NoticeBeeper::NoticeBeeper(Beeper& beeper, Notifier& notifier, const Clock& clock,
                           MainWindowModel& main)
    : beeper_(beeper), notifier_(notifier), clock_(clock), main_(main) {}

void NoticeBeeper::beep(int timeIndex, double timeNumber) {
  beeper_.beep(timeIndex, timeNumber);
  if (!isNoticed(timeIndex, timeNumber)) return;

  const QDate today = clock_.now().date;
  if (today != day_) {
    day_ = today;
    told_.clear();
  }
  const std::pair<int, double> key{timeIndex, timeNumber};
  if (told_.contains(key)) return;
  told_.insert(key);
  notifier_.notify(reached(timeIndex));
}

bool NoticeBeeper::isNoticed(int timeIndex, double timeNumber) const {
  // A time number of 0 is no time at all: the unset times reach zero at midnight.
  if (!(timeNumber > 0)) return false;
  if (timeIndex < 0 || timeIndex >= 2 * kSlotCount) return false;
  // The slots beyond the count are below the window's edge: the user does not see them.
  const int count = main_.slotCountSelection().selected() + 1;
  if (timeIndex / 2 + 1 > count) return false;
  // The warning panel: the schedule shown is not today's, its times are not today's.
  return !main_.label(u"TAK").isVisible();
}

TimeReached NoticeBeeper::reached(int timeIndex) const {
  const int slot = timeIndex / 2 + 1;
  const bool isEnd = timeIndex % 2 == 1;
  SlotControls& controls = main_.slot(slot);
  const Label& hour = isEnd ? controls.endHour : controls.startHour;
  const Label& minute = isEnd ? controls.endMinute : controls.startMinute;
  return TimeReached{slot, isEnd, trimSpaces(controls.frame.caption()),
                     plainNumber(numericValue(hour.caption())) + QLatin1Char(':') +
                         twoDigitMinutes(numericValue(minute.caption()))};
}

}  // namespace vemra
