#include "platform/calendar_source.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace vemra {
namespace {

QString schemeOf(const QString& source) {
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
  const QRegularExpressionMatch m = scheme.match(source.trimmed());
  return m.hasMatch() ? m.captured(1).toLower() : QString();
}

}  // namespace

bool isCalendarAddress(const QString& source) {
  const QString scheme = schemeOf(source);
  return !scheme.isEmpty() && scheme != u"file";
}

bool isReadableAddress(const QString& source) {
  const QString scheme = schemeOf(source);
  return scheme == u"http" || scheme == u"https" || scheme == u"webcal";
}

QString shownCalendarSource(const QString& source) {
  if (isCalendarAddress(source)) {
    const QString host = QUrl(source.trimmed()).host();
    return host.isEmpty() ? QStringLiteral("(アドレス)") : host;
  }
  const QString path = schemeOf(source) == u"file" ? QUrl(source.trimmed()).toLocalFile() : source;
  return QFileInfo(path).fileName();
}

QString calendarReadMessage(const CalendarReading& reading, const QString& source) {
  QString why;
  switch (reading.error) {
    case CalendarReadError::None:
      return {};
    case CalendarReadError::BadAddress:
      why = QStringLiteral("読み込めるのは https://、http://、webcal:// のアドレスだけです。");
      break;
    case CalendarReadError::NotFound:
      why = QStringLiteral("カレンダーが見つかりません。");
      break;
    case CalendarReadError::NotAllowed:
      why = QStringLiteral("カレンダーを読む権限がありません。");
      break;
    case CalendarReadError::NotACalendar:
      why = QStringLiteral("カレンダー(iCalendar)ではありません。");
      break;
    case CalendarReadError::TooLarge:
      why = QStringLiteral("カレンダーが大きすぎます(%1 MBまで)。")
                .arg(kMaxCalendarSourceBytes / (1024 * 1024));
      break;
    case CalendarReadError::TimedOut:
      why = QStringLiteral("時間内に応答がありませんでした。");
      break;
    case CalendarReadError::TooManyRedirects:
      why = QStringLiteral("転送(リダイレクト)が多すぎます。");
      break;
    case CalendarReadError::Unreachable:
      why = QStringLiteral("サーバーに接続できません。");
      break;
    case CalendarReadError::ServerAnswer:
      why = QStringLiteral("サーバーの応答は %1 でした。").arg(reading.status);
      break;
    case CalendarReadError::TooComplex:
      why = QStringLiteral("予定が複雑すぎて、時間内に読み込めませんでした。");
      break;
  }
  return QStringLiteral("%1: %2").arg(shownCalendarSource(source), why);
}

}  // namespace vemra
