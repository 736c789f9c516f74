#include "platform/network/network_calendar_source.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace vemra {
namespace {

// The path a file source names: a file:// address or a plain path.
QString localPath(const QString& source) {
  const QString trimmed = source.trimmed();
  if (trimmed.startsWith(u"file://", Qt::CaseInsensitive)) return QUrl(trimmed).toLocalFile();
  return source;
}

CalendarReading failure(CalendarReadError error, int status = 0) {
  CalendarReading r;
  r.error = error;
  r.status = status;
  return r;
}

CalendarReadError errorOfStatus(int status) {
  switch (status) {
    case 404:
    case 410:
      return CalendarReadError::NotFound;
    case 401:
    case 403:
    case 407:
      return CalendarReadError::NotAllowed;
    default:
      return CalendarReadError::ServerAnswer;
  }
}

CalendarReadError errorOfNetwork(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::TooManyRedirectsError:
      return CalendarReadError::TooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
      return CalendarReadError::NotAllowed;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      return CalendarReadError::TimedOut;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
      return CalendarReadError::NotFound;
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return CalendarReadError::NotAllowed;
    case QNetworkReply::ProtocolUnknownError:
      return CalendarReadError::BadAddress;
    default:
      return CalendarReadError::Unreachable;
  }
}

// A server that answers with a web page (a login or an error page with status 200)
// has not given a calendar, whatever the bytes parse as.
bool isWebPage(const QByteArray& contentType) {
  const QByteArray type = contentType.split(';').first().trimmed().toLower();
  return type == "text/html" || type == "application/xhtml+xml";
}

// What tells one version of a file from the next without reading it.
QString stampOf(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  return QStringLiteral("%1 %2 %3")
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

}  // namespace

NetworkCalendarSource::NetworkCalendarSource() : NetworkCalendarSource(Limits{}) {}

NetworkCalendarSource::NetworkCalendarSource(Limits limits) : limits_(limits) {
  settle_.setSingleShot(true);
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &context_,
                   [this] { settle_.start(limits_.settle); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &context_,
                   [this] { settle_.start(limits_.settle); });
  QObject::connect(&settle_, &QTimer::timeout, &context_, [this] {
    // A file replaced by a rename is a new file: watch it again.
    rewatch();
    // The directory also changes for its other files: only a change of this one counts.
    const QString stamp = stampOf(watchedPath_);
    if (stamp == stamp_) return;
    stamp_ = stamp;
    if (changed_) changed_();
  });
}

NetworkCalendarSource::~NetworkCalendarSource() {
  // The replies still running end without calling anyone back.
  if (!manager_) return;
  for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>()) {
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->abort();
  }
}

void NetworkCalendarSource::deliver(Done done, CalendarReading reading) {
  QMetaObject::invokeMethod(
      &context_, [done = std::move(done), reading = std::move(reading)] { done(reading); },
      Qt::QueuedConnection);
}

void NetworkCalendarSource::read(const QString& source, const CalendarValidators& validators,
                                 Done done) {
  if (isCalendarAddress(source))
    readAddress(source, validators, std::move(done));
  else
    readFile(localPath(source), std::move(done));
}

void NetworkCalendarSource::readFile(const QString& path, Done done) {
  const QFileInfo info(path);
  if (!info.exists()) return deliver(std::move(done), failure(CalendarReadError::NotFound));
  // A directory, a pipe or a device is no calendar (and a pipe would block the read).
  if (!info.isFile()) return deliver(std::move(done), failure(CalendarReadError::NotACalendar));
  if (info.size() > limits_.maxBytes)
    return deliver(std::move(done), failure(CalendarReadError::TooLarge));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return deliver(std::move(done), failure(info.isReadable() ? CalendarReadError::NotFound
                                                              : CalendarReadError::NotAllowed));
  // One byte more than allowed tells a file that grew since it was measured.
  CalendarReading reading;
  reading.bytes = file.read(limits_.maxBytes + 1);
  if (reading.bytes.size() > limits_.maxBytes) reading = failure(CalendarReadError::TooLarge);
  deliver(std::move(done), std::move(reading));
}

void NetworkCalendarSource::readAddress(const QString& source, const CalendarValidators& validators,
                                        Done done) {
  QUrl url(source.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == u"webcal") url.setScheme(QStringLiteral("https"));
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != u"http" && scheme != u"https" && scheme != u"webcal"))
    return deliver(std::move(done), failure(CalendarReadError::BadAddress));

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(limits_.maxRedirects);
  request.setRawHeader("Accept", "text/calendar, */*;q=0.1");
  if (!validators.etag.isEmpty()) request.setRawHeader("If-None-Match", validators.etag);
  if (!validators.lastModified.isEmpty())
    request.setRawHeader("If-Modified-Since", validators.lastModified);

  // Made at the first address: a program that follows a file or nothing never starts
  // the network stack.
  if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
  QNetworkReply* reply = manager_->get(request);
  // Why the reading was broken off, when it was.
  auto brokenOff = std::make_shared<CalendarReadError>(CalendarReadError::None);
  auto body = std::make_shared<QByteArray>();
  const qint64 maxBytes = limits_.maxBytes;
  const auto breakOff = [reply, brokenOff](CalendarReadError why) {
    if (*brokenOff != CalendarReadError::None) return;
    *brokenOff = why;
    reply->abort();
  };

  // The deadline is for the whole answer: a server that trickles bytes forever is
  // cut off as surely as one that sends nothing.
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  QObject::connect(deadline, &QTimer::timeout, reply,
                   [breakOff] { breakOff(CalendarReadError::TimedOut); });
  deadline->start(limits_.timeout);

  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, breakOff, maxBytes] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBytes) breakOff(CalendarReadError::TooLarge);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, breakOff, maxBytes] {
    body->append(reply->readAll());
    if (body->size() > maxBytes) {
      body->clear();
      breakOff(CalendarReadError::TooLarge);
    }
  });
  QObject::connect(
      reply, &QNetworkReply::finished, &context_, [reply, body, brokenOff, done = std::move(done)] {
        reply->deleteLater();
        CalendarReading reading;
        const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = statusValue.isValid() ? statusValue.toInt() : 0;
        if (*brokenOff != CalendarReadError::None) {
          reading = failure(*brokenOff, status);
        } else if (reply->error() == QNetworkReply::TooManyRedirectsError ||
                   reply->error() == QNetworkReply::InsecureRedirectError) {
          // The last answer was one more redirect: its status tells nothing more.
          reading = failure(errorOfNetwork(reply->error()), status);
        } else if (status == 304) {
          reading.status = status;
          reading.unchanged = true;
        } else if (status != 0 && (status < 200 || status > 299)) {
          reading = failure(errorOfStatus(status), status);
        } else if (reply->error() != QNetworkReply::NoError) {
          reading = failure(errorOfNetwork(reply->error()), status);
        } else if (isWebPage(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray())) {
          reading = failure(CalendarReadError::NotACalendar, status);
        } else {
          body->append(reply->readAll());
          reading.status = status;
          reading.bytes = std::move(*body);
        }
        if (reading.ok()) {
          reading.etag = reply->rawHeader("ETag");
          reading.lastModified = reply->rawHeader("Last-Modified");
        }
        // Already from the event loop: the reply's own signal.
        done(reading);
      });
}

void NetworkCalendarSource::watch(const QString& source, std::function<void()> changed) {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  settle_.stop();
  watchedPath_.clear();
  changed_ = {};
  if (source.trimmed().isEmpty() || isCalendarAddress(source)) return;
  watchedPath_ = QFileInfo(localPath(source)).absoluteFilePath();
  stamp_ = stampOf(watchedPath_);
  changed_ = std::move(changed);
  rewatch();
}

void NetworkCalendarSource::rewatch() {
  if (watchedPath_.isEmpty()) return;
  // The directory too: a file saved by writing a new one and renaming it over the
  // old one, or removed and created again, is seen only there.
  const QString directory = QFileInfo(watchedPath_).absolutePath();
  if (QFileInfo(directory).isDir() && !watcher_.directories().contains(directory))
    watcher_.addPath(directory);
  if (QFileInfo::exists(watchedPath_) && !watcher_.files().contains(watchedPath_))
    watcher_.addPath(watchedPath_);
}

}  // namespace vemra
