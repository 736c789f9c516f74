#include "app/notices.h"

#include "clock/cell_value.h"
#include "clock/time_left.h"
#include "core/cell_text.h"
#include "main_window/main_window.h"
#include "platform/link_opener.h"
#include "platform/notice_text.h"
#include "platform/settings.h"

#include <algorithm>

namespace vemra {
namespace {

const QString kTimesKey = QStringLiteral("notices/times");
const QString kReminderKey = QStringLiteral("notices/reminderMinutes");

// Minutes as the entry dialog writes them: two digits below 10, "00" for zero.
QString twoDigitMinutes(double minutes) {
  if (minutes >= 0 && minutes < 10) return QStringLiteral("0") + plainNumber(minutes);
  return plainNumber(minutes);
}

const Label& flagOf(SlotControls& s, bool isEnd) { return isEnd ? s.endFlag : s.startFlag; }

bool isReminderChoice(int minutes) {
  const auto& choices = NoticeBeeper::kReminderChoices;
  return std::find(choices.begin(), choices.end(), minutes) != choices.end();
}

}  // namespace

NoticeBeeper::NoticeBeeper(Beeper& beeper, Notifier& notifier, const Clock& clock,
                           MainWindowModel& main, Settings& settings, LinkOpener& links)
    : beeper_(beeper),
      notifier_(notifier),
      clock_(clock),
      main_(main),
      settings_(settings),
      links_(links) {
  const QVariant times = settings_.value(kTimesKey, true);
  timesNoticed_ = times.canConvert<bool>() ? times.toBool() : true;
  bool number = false;
  const int minutes = settings_.value(kReminderKey, 0).toInt(&number);
  reminderMinutes_ = number && isReminderChoice(minutes) ? minutes : 0;
  notifier_.onSnooze([this](const TimeReached& notice) { snooze(notice); });
  notifier_.onJoin([this](const TimeReached& notice) { join(notice); });
}

void NoticeBeeper::setTimesNoticed(bool on) {
  if (on == timesNoticed_) return;
  timesNoticed_ = on;
  settings_.setValue(kTimesKey, on);
}

void NoticeBeeper::setReminderMinutes(int minutes) {
  if (!isReminderChoice(minutes) || minutes == reminderMinutes_) return;
  reminderMinutes_ = minutes;
  settings_.setValue(kReminderKey, minutes);
}

void NoticeBeeper::beep(int timeIndex, double timeNumber) {
  beeper_.beep(timeIndex, timeNumber);
  if (!isNoticed(timeIndex, timeNumber)) return;

  Told& told = toldOn(tick_ ? tick_->date : clock_.now().date);
  const std::pair<int, double> key{timeIndex, timeNumber};
  if (told.times.contains(key)) return;
  told.times.insert(key);
  if (timesNoticed_) notifier_.notify(reached(timeIndex));
}

void NoticeBeeper::beforeTick(const Moment& now) {
  tick_ = now;
  for (int i = 0; i < 2 * kSlotCount; ++i)
    aheadBefore_.at(static_cast<size_t>(i)) =
        cellValue(flagOf(main_.slot(i / 2 + 1), i % 2 == 1).caption()) != 0;
}

void NoticeBeeper::afterTick(const Moment& now) {
  tick_.reset();
  const std::optional<Moment> previous = std::exchange(previous_, now);
  giveDueSnoozes(now);
  // The first tick has nothing before it; a clock set back has seen its times already.
  if (!previous || now.date < previous->date ||
      (now.date == previous->date && now.time < previous->time))
    return;
  Told& told = toldOn(now.date);
  // Only today's times: across midnight, the span starts with the new day.
  const qint64 fromMs = now.date == previous->date ? previous->time.msecsSinceStartOfDay() : -1;
  const qint64 nowMs = now.time.msecsSinceStartOfDay();

  int firstLate = -1;
  int missed = 0;
  for (int i = 0; i < 2 * kSlotCount; ++i) {
    if (!aheadBefore_.at(static_cast<size_t>(i))) continue;
    const double number = timeNumber(i);
    if (!isNoticed(i, number)) continue;
    const qint64 atMs = qint64{secondOfDay(i, now.time)} * 1000;

    // A reminder, at the first tick at or after its moment, while its time is ahead.
    if (i % 2 == 0 && reminderMinutes_ > 0) {
      const qint64 remindMs = atMs - qint64{reminderMinutes_} * 60000;
      const std::pair<int, double> key{i, number};
      if (remindMs > fromMs && remindMs <= nowMs && nowMs < atMs && !told.reminders.contains(key) &&
          nowMs - remindMs <= qint64{kLateLimitSeconds} * 1000) {
        told.reminders.insert(key);
        TimeReached reminder = reached(i);
        // Late, it says how long there is still to go, in whole minutes begun.
        reminder.minutesBefore = static_cast<int>((atMs - nowMs + 59999) / 60000);
        notifier_.notify(reminder);
      }
    }

    // The time's second lies wholly between the two ticks: no tick beeped for it.
    if (atMs <= fromMs || nowMs < atMs + 1000) continue;
    const std::pair<int, double> key{i, number};
    if (told.times.contains(key)) continue;
    told.times.insert(key);
    const qint64 lateMs = nowMs - atMs;
    if (lateMs > qint64{kLateLimitSeconds} * 1000) {
      ++missed;
      continue;
    }
    if (firstLate < 0) firstLate = i;
    if (!timesNoticed_) continue;
    TimeReached late = reached(i);
    late.secondsLate = static_cast<int>(lateMs / 1000);
    notifier_.notify(late);
  }
  // One sound for all the late times of the tick.
  if (firstLate >= 0) beeper_.beep(firstLate, timeNumber(firstLate));
  if (missed > 0 && timesNoticed_) notifier_.notifyText(missedSummary(), missedBody(missed));
}

NoticeBeeper::Told& NoticeBeeper::toldOn(QDate day) {
  if (!latest_.day.isValid() || day >= latest_.day) {
    if (day != latest_.day) latest_ = Told{day, {}, {}};
    return latest_;
  }
  if (day != earlier_.day) earlier_ = Told{day, {}, {}};
  return earlier_;
}

void NoticeBeeper::snooze(const TimeReached& notice) {
  const Moment now = clock_.now();
  const int due = now.time.msecsSinceStartOfDay() / 1000 + kSnoozeSeconds;
  // Not after the day ends: tomorrow the schedule is yesterday's.
  if (due >= 24 * 3600) return;
  const int index = 2 * (notice.slot - 1) + (notice.isEnd ? 1 : 0);
  if (index < 0 || index >= 2 * kSlotCount) return;
  TimeReached again = notice;
  again.secondsLate = 0;
  again.minutesBefore = 0;
  again.again = true;
  Snooze snoozed{again, index, timeNumber(index), now.date, due};
  const auto sameTime = std::find_if(snoozes_.begin(), snoozes_.end(), [&](const Snooze& s) {
    return s.day == snoozed.day && s.timeIndex == snoozed.timeIndex &&
           s.timeNumber == snoozed.timeNumber;
  });
  if (sameTime != snoozes_.end()) {
    *sameTime = std::move(snoozed);
    return;
  }
  if (snoozes_.size() >= kMostSnoozes) {
    // The one due soonest gives way: the later ones were asked for last.
    snoozes_.erase(
        std::min_element(snoozes_.begin(), snoozes_.end(), [](const Snooze& a, const Snooze& b) {
          return std::pair(a.day, a.dueSecond) < std::pair(b.day, b.dueSecond);
        }));
  }
  snoozes_.push_back(std::move(snoozed));
}

void NoticeBeeper::giveDueSnoozes(const Moment& now) {
  const int nowSecond = now.time.msecsSinceStartOfDay() / 1000;
  int firstDue = -1;
  double firstNumber = 0;
  std::vector<Snooze> waiting;
  for (Snooze& s : snoozes_) {
    if (now.date > s.day) continue;  // the day has ended
    if (now.date < s.day || nowSecond < s.dueSecond) {
      waiting.push_back(std::move(s));
      continue;
    }
    // Due: given only while the notices are on and its event is still there at the
    // same time, and seen; a time moved or removed since is not told.
    if (!timesNoticed_) continue;
    const int index = shownAt(s);
    if (index < 0) continue;
    if (firstDue < 0) {
      firstDue = index;
      firstNumber = s.timeNumber;
    }
    s.notice.slot = index / 2 + 1;
    s.notice.joinable = isJoinable(s.notice.slot);
    notifier_.notify(s.notice);
  }
  snoozes_ = std::move(waiting);
  if (firstDue >= 0) beeper_.beep(firstDue, firstNumber);
}

int NoticeBeeper::shownAt(const Snooze& s) const {
  // The same event at the same time: its slot first, then any other, since a day
  // replaced by the calendar may have moved it to another slot.
  const auto holds = [this, &s](int index) {
    return isNoticed(index, s.timeNumber) && timeNumber(index) == s.timeNumber &&
           trimSpaces(main_.slot(index / 2 + 1).frame.caption()) == s.notice.slotName;
  };
  if (holds(s.timeIndex)) return s.timeIndex;
  for (int index = s.timeIndex % 2; index < 2 * kSlotCount; index += 2)
    if (holds(index)) return index;
  return -1;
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

double NoticeBeeper::timeNumber(int timeIndex) const {
  SlotControls& s = main_.slot(timeIndex / 2 + 1);
  return cellValue((timeIndex % 2 == 1 ? s.endTimeNumber : s.startTimeNumber).caption());
}

int NoticeBeeper::secondOfDay(int timeIndex, QTime now) const {
  SlotControls& s = main_.slot(timeIndex / 2 + 1);
  const bool isEnd = timeIndex % 2 == 1;
  const qint64 left = timeLeft((isEnd ? s.endHour : s.startHour).caption(),
                               (isEnd ? s.endMinute : s.startMinute).caption(), now);
  return static_cast<int>(
      std::clamp<qint64>(now.msecsSinceStartOfDay() / 1000 + left, -24 * 3600, 48 * 3600));
}

QString NoticeBeeper::timeText(int timeIndex) const {
  SlotControls& controls = main_.slot(timeIndex / 2 + 1);
  const bool isEnd = timeIndex % 2 == 1;
  const Label& hour = isEnd ? controls.endHour : controls.startHour;
  const Label& minute = isEnd ? controls.endMinute : controls.startMinute;
  return plainNumber(numericValue(hour.caption())) + QLatin1Char(':') +
         twoDigitMinutes(numericValue(minute.caption()));
}

TimeReached NoticeBeeper::reached(int timeIndex) const {
  const int slot = timeIndex / 2 + 1;
  const bool isEnd = timeIndex % 2 == 1;
  TimeReached notice{
      slot, isEnd, trimSpaces(main_.slot(slot).frame.caption()), timeText(timeIndex), 0, 0, false};
  // An end has no call left to join.
  notice.joinable = !isEnd && isJoinable(slot);
  return notice;
}

bool NoticeBeeper::isJoinable(int slot) const {
  return meetingLinks_ && isOpenableLink(meetingLinks_(slot));
}

void NoticeBeeper::join(const TimeReached& notice) {
  if (notice.isEnd || !meetingLinks_) return;
  // The event the notice told of, as the window shows it now: the same name and start
  // time, set and seen. A day that moves its events up (one has ended) may have put it
  // in another slot; its own slot is looked at first, for two events alike.
  const auto isThere = [&](int slot) {
    const int index = 2 * (slot - 1);
    return isNoticed(index, timeNumber(index)) &&
           trimSpaces(main_.slot(slot).frame.caption()) == notice.slotName &&
           timeText(index) == notice.timeText;
  };
  int slot =
      notice.slot >= 1 && notice.slot <= kSlotCount && isThere(notice.slot) ? notice.slot : 0;
  for (int other = 1; slot == 0 && other <= kSlotCount; ++other)
    if (isThere(other)) slot = other;
  // Gone, or moved to another time: nothing is opened. The opener checks the link.
  if (slot > 0) links_.open(meetingLinks_(slot));
}

}  // namespace vemra
