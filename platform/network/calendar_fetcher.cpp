#include "platform/network/calendar_fetcher.h"

#include "platform/network/calendar_worker.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace vemra {
namespace {

// The path a file source names: a file:// address or a plain path.
QString localPath(const QString& source) {
  const QString trimmed = source.trimmed();
  if (trimmed.startsWith(u"file://", Qt::CaseInsensitive)) return QUrl(trimmed).toLocalFile();
  return source;
}

CalendarReading failure(CalendarReadError error) {
  CalendarReading r;
  r.error = error;
  return r;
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

CalendarFetcher::CalendarFetcher() : CalendarFetcher(Limits{}) {}

CalendarFetcher::CalendarFetcher(Limits limits) : limits_(limits) {
  settle_.setSingleShot(true);
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &context_,
                   [this] { settle_.start(limits_.settle); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &context_,
                   [this] { settle_.start(limits_.settle); });
  QObject::connect(&settle_, &QTimer::timeout, &context_, [this] {
    // A file replaced by a rename is a new file: watch it again.
    rewatch();
    // The directory also changes for its other files: only a change of a watched file
    // counts.
    QStringList changed;
    for (Watched& w : watched_) {
      const QString stamp = stampOf(w.path);
      if (stamp == w.stamp) continue;
      w.stamp = stamp;
      changed << w.source;
    }
    // The listener may watch anew while it runs.
    const auto listener = changed_;
    if (listener)
      for (const QString& source : changed) listener(source);
  });
}

CalendarFetcher::~CalendarFetcher() {
  // The readings still running end here, without calling anyone back; what the worker
  // posted before is dropped with the context.
  worker_.reset();
}

void CalendarFetcher::deliver(Done done, CalendarReading reading) {
  QMetaObject::invokeMethod(
      &context_, [done = std::move(done), reading = std::move(reading)] { done(reading); },
      Qt::QueuedConnection);
}

void CalendarFetcher::read(const QString& source, const CalendarValidators& validators, Done done) {
  CalendarJob job;
  if (isCalendarAddress(source)) {
    if (!isReadableAddress(source))
      return deliver(std::move(done), failure(CalendarReadError::BadAddress));
    QUrl url(source.trimmed(), QUrl::StrictMode);
    if (url.scheme().toLower() == u"webcal") url.setScheme(QStringLiteral("https"));
    if (!url.isValid() || url.host().isEmpty())
      return deliver(std::move(done), failure(CalendarReadError::BadAddress));
    url.setFragment({});
    job.target = url.toEncoded();
    job.validators = validators;
  } else {
    job.isFile = true;
    job.target = QFile::encodeName(localPath(source));
  }
  if (!worker_) {
    // Results come back as values, posted to the context: the worker never touches
    // the callbacks, which stay on this thread.
    worker_ = std::make_unique<CalendarWorker>(
        limits_, [context = &context_, this](std::uint64_t id, CalendarReading reading) {
          QMetaObject::invokeMethod(
              context,
              [this, id, reading = std::move(reading)] {
                const auto it = waiting_.find(id);
                if (it == waiting_.end()) return;
                const Done waiter = std::move(it->second);
                waiting_.erase(it);
                waiter(reading);
              },
              Qt::QueuedConnection);
        });
  }
  job.id = ++lastReading_;
  waiting_.emplace(job.id, std::move(done));
  worker_->add(std::move(job));
}

void CalendarFetcher::watch(const QStringList& sources,
                            std::function<void(const QString& source)> changed) {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  settle_.stop();
  watched_.clear();
  for (const QString& source : sources) {
    if (source.trimmed().isEmpty() || isCalendarAddress(source)) continue;
    const QString path = QFileInfo(localPath(source)).absoluteFilePath();
    watched_.push_back({source, path, stampOf(path)});
  }
  changed_ = watched_.empty() ? std::function<void(const QString&)>() : std::move(changed);
  rewatch();
}

void CalendarFetcher::rewatch() {
  // The directory too: a file saved by writing a new one and renaming it over the
  // old one, or removed and created again, is seen only there.
  for (const Watched& w : watched_) {
    const QString directory = QFileInfo(w.path).absolutePath();
    if (QFileInfo(directory).isDir() && !watcher_.directories().contains(directory))
      watcher_.addPath(directory);
    if (QFileInfo::exists(w.path) && !watcher_.files().contains(w.path)) watcher_.addPath(w.path);
  }
}

}  // namespace vemra
