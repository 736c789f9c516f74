#include "platform/notice_text.h"

#include "core/cell_text.h"

namespace vemra {
namespace {

QString slotTitle(const TimeReached& reached) {
  const QString name = trimSpaces(reached.slotName);
  if (!name.isEmpty()) return name;
  return QStringLiteral("日程%1").arg(reached.slot);
}

QString timeLine(const TimeReached& reached) {
  return (reached.isEnd ? QStringLiteral("終了 ") : QStringLiteral("開始 ")) + reached.timeText;
}

}  // namespace

QString noticeSummary(const TimeReached& reached) {
  // Name and time go in through one arg call, so a slot name containing "%3" stays as typed.
  if (reached.minutesBefore > 0)
    return QStringLiteral("あと%1分: %2（%3）")
        .arg(reached.minutesBefore)
        .arg(slotTitle(reached), timeLine(reached));
  return slotTitle(reached);
}

QString noticeBody(const TimeReached& reached) {
  if (reached.minutesBefore > 0) return QString();
  // Tested before lateness: a repeated notice shows no delay even if secondsLate is set.
  if (reached.again) return timeLine(reached) + QStringLiteral("（再通知）");
  // Minutes round down: 119 seconds gives 1, while 59 falls through to seconds.
  if (reached.secondsLate >= 60)
    return timeLine(reached) + QStringLiteral("（%1分遅れ）").arg(reached.secondsLate / 60);
  if (reached.secondsLate > 0)
    return timeLine(reached) + QStringLiteral("（%1秒遅れ）").arg(reached.secondsLate);
  return timeLine(reached);
}

QString missedSummary() { return QStringLiteral("Vemra"); }

QString missedBody(int count) {
  return QStringLiteral("動作できなかった間に%1件の時刻が過ぎました").arg(count);
}

QString snoozeActionText() { return QStringLiteral("5分後に再通知"); }

QString joinActionText() { return QStringLiteral("参加"); }

}  // namespace vemra
