#include "platform/calendar_source.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace vemra {
namespace {

// Where `source` starts once leading spaces are passed over.
qsizetype firstNonSpace(const QString& source) {
  qsizetype i = 0;
  while (i < source.size() && source.at(i).isSpace()) ++i;
  return i;
}

// The scheme of "scheme://…", lower-cased, or nothing. Looks at the first characters
// only: a source may be any length.
QString schemeOf(const QString& source) {
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]{0,31})://"));
  const qsizetype from = firstNonSpace(source);
  const QRegularExpressionMatch m = scheme.match(QStringView(source).mid(from, 40));
  return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// Longer than a box may show: cut, the last character "…" (never half a pair).
QString cut(QString shown) {
  if (shown.size() <= kMaxShownSourceLength) return shown;
  qsizetype keep = kMaxShownSourceLength - 1;
  if (shown.at(keep - 1).isHighSurrogate()) --keep;
  shown.truncate(keep);
  return shown + u'…';
}

// The host of an address; its authority alone is parsed, and only when of a length an
// address can have.
QString hostOf(const QString& source) {
  const qsizetype from = source.indexOf(u"://", firstNonSpace(source)) + 3;
  qsizetype end = from;
  while (end < source.size() && end - from <= 1024) {
    const QChar c = source.at(end);
    if (c == u'/' || c == u'?' || c == u'#' || c.isSpace()) break;
    ++end;
  }
  if (end - from > 1024) return {};
  const QString scheme = schemeOf(source);
  return QUrl(scheme + QStringLiteral("://") + source.mid(from, end - from)).host();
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
    const QString host = hostOf(source);
    return host.isEmpty() ? QStringLiteral("(アドレス)") : cut(host);
  }
  const QString path = schemeOf(source) == u"file" ? QUrl(source.trimmed()).toLocalFile() : source;
  // The name alone, found from the end: the rest of a long path is never copied.
  const qsizetype slash = path.lastIndexOf(u'/');
  return cut(path.mid(slash + 1));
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
    case CalendarReadError::NoSuchHost:
      why = QStringLiteral("そのサーバーは見つかりません。アドレスを確かめてください。");
      break;
    case CalendarReadError::Refused:
      why = QStringLiteral("サーバーが接続を拒否しました。");
      break;
    case CalendarReadError::Untrusted:
      why = QStringLiteral("安全な接続(TLS)ができません。証明書を確かめてください。");
      break;
    case CalendarReadError::RedirectRefused:
      why =
          QStringLiteral("安全でない、または読めないアドレスへの転送(リダイレクト)は断りました。");
      break;
    case CalendarReadError::HeadersTooLarge:
      why = QStringLiteral("サーバーの応答のヘッダーが大きすぎます。");
      break;
    case CalendarReadError::Undecodable:
      why = QStringLiteral("サーバーの応答を展開できません(圧縮が壊れています)。");
      break;
    case CalendarReadError::NotAFile:
      why = QStringLiteral("ファイルではありません(フォルダーや装置は読みません)。");
      break;
    case CalendarReadError::ReadFailed:
      why = QStringLiteral("ファイルを読めません。");
      break;
  }
  return QStringLiteral("%1: %2").arg(shownCalendarSource(source), why);
}

}  // namespace vemra
