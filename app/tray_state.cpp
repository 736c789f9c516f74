#include "app/tray_state.h"

#include "app/next_time.h"
#include "clock/day_state.h"
#include "main_window/main_window.h"

#include <algorithm>

namespace vemra {
namespace {

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kDayMs = 24 * 60 * kMinuteMs;

// Minutes begun: 1 for anything up to a whole minute.
qint64 minutesBegun(qint64 ms) { return (ms + kMinuteMs - 1) / kMinuteMs; }

QString minutesText(qint64 minutes) {
  if (minutes < 60) return QStringLiteral("%1分").arg(minutes);
  if (minutes % 60 == 0) return QStringLiteral("%1時間").arg(minutes / 60);
  return QStringLiteral("%1時間%2分").arg(minutes / 60).arg(minutes % 60);
}

QString iconTextOf(qint64 minutes) {
  if (minutes < 100) return QString::number(minutes);
  return QStringLiteral("%1h").arg(minutes / 60);
}

QStringList slotRowsOf(const DayState& day) {
  QStringList rows;
  for (const SlotTimes& slot : day.slotTimes) {
    if (slot.start.isEmpty() && slot.end.isEmpty()) continue;
    QString row = (slot.name.isEmpty() ? QStringLiteral("日程%1").arg(slot.slot) : slot.name) +
                  QLatin1Char(' ') + slot.start + QStringLiteral("〜") + slot.end;
    if (slot.ended) row += QStringLiteral("（終了）");
    rows << row;
  }
  if (rows.isEmpty()) rows << QStringLiteral("今日の予定はありません");
  return rows;
}

}  // namespace

TrayState trayStateOf(MainWindowModel& main, const Moment& now) {
  TrayState state;
  const DayState day = dayState(main, now.time);
  state.slotRows = slotRowsOf(day);
  const std::optional<ComingTime> next = nextTimeOf(main, day, now);
  if (!next) {
    const bool anyRow = state.slotRows.front().endsWith(u"（終了）");
    state.toolTip = anyRow ? QStringLiteral("Vemra: 今日の予定は終わりました")
                           : QStringLiteral("Vemra: 今日の予定はありません");
    return state;
  }
  const qint64 minutes = minutesBegun(next->msLeft);
  state.iconText = iconTextOf(minutes);
  state.toolTip = next->title + (next->isEnd ? QStringLiteral(" 終了 ") : QStringLiteral(" ")) +
                  next->timeText + QStringLiteral(" まで ") + minutesText(minutes);
  return state;
}

std::chrono::milliseconds untilTrayChange(MainWindowModel& main, const Moment& now) {
  const std::optional<ComingTime> next = nextTimeOf(main, now);
  // Just past the moment; at midnight a second past it, once the clock's tick has
  // shown or hidden the warning panel.
  const qint64 wait = next ? next->msLeft - (minutesBegun(next->msLeft) - 1) * kMinuteMs + 1
                           : kDayMs - now.time.msecsSinceStartOfDay() + 1000;
  return std::chrono::milliseconds(std::min<qint64>(wait, kMostTrayWait.count()));
}

}  // namespace vemra
