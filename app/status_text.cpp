#include "app/status_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace vemra {
namespace {

// Within this many minutes the next time is near: a panel may colour it.
constexpr int kSoonMinutes = 5;

QString minutesText(int minutes) {
  if (minutes < 60) return QStringLiteral("%1分").arg(minutes);
  if (minutes % 60 == 0) return QStringLiteral("%1時間").arg(minutes / 60);
  return QStringLiteral("%1時間%2分").arg(minutes / 60).arg(minutes % 60);
}

QString text(const std::optional<DayState>& day) {
  if (!day) return QStringLiteral("Vemra 未起動");
  if (!day->hasDay) return QStringLiteral("予定なし");
  if (!day->next) return QStringLiteral("本日の予定は終了");
  const NextTime& next = *day->next;
  QString line = next.name.isEmpty() ? QString() : next.name + QLatin1Char(' ');
  line += next.time + (next.isEnd ? QStringLiteral(" 終了まで ") : QStringLiteral(" まで "));
  return line + minutesText(next.minutesLeft);
}

QString tooltip(const std::optional<DayState>& day, const QString& line) {
  if (!day || day->slotTimes.empty()) return line;
  QStringList lines;
  for (const SlotTimes& s : day->slotTimes) {
    QString entry = s.name;
    if (!s.start.isEmpty() || !s.end.isEmpty()) {
      if (!entry.isEmpty()) entry += QLatin1Char(' ');
      entry += s.start + QStringLiteral("〜") + s.end;
    }
    if (s.ended) entry += QStringLiteral("（終了）");
    lines << entry;
  }
  return lines.join(QLatin1Char('\n'));
}

QString className(const std::optional<DayState>& day) {
  if (!day) return QStringLiteral("absent");
  if (!day->hasDay) return QStringLiteral("none");
  if (!day->next) return QStringLiteral("done");
  if (day->next->minutesLeft <= kSoonMinutes) return QStringLiteral("soon");
  return day->next->isEnd ? QStringLiteral("end") : QStringLiteral("start");
}

int percentage(const std::optional<DayState>& day) {
  if (!day || !day->next) return 0;
  return (60 - std::min(day->next->minutesLeft, 60)) * 100 / 60;
}

}  // namespace

QString statusLine(const std::optional<DayState>& day, StatusForm form) {
  const QString line = text(day);
  if (form == StatusForm::Text) return line;
  const QJsonObject object{{QStringLiteral("text"), line},
                           {QStringLiteral("tooltip"), tooltip(day, line)},
                           {QStringLiteral("class"), className(day)},
                           {QStringLiteral("percentage"), percentage(day)}};
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace vemra
