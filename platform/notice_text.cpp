#include "platform/notice_text.h"

#include "core/cell_text.h"

namespace vemra {

QString noticeSummary(const TimeReached& reached) {
  const QString name = trimSpaces(reached.slotName);
  if (!name.isEmpty()) return name;
  return QStringLiteral("日程%1").arg(reached.slot);
}

QString noticeBody(const TimeReached& reached) {
  return (reached.isEnd ? QStringLiteral("終了 ") : QStringLiteral("開始 ")) + reached.timeText;
}

}  // namespace vemra
