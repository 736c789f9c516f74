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

}  // namespace vemra
