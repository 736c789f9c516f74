#pragma once

#include "platform/calendar_source.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vemra {

class CalendarWorker;

// Calendars read from files and from http, https and webcal addresses (webcal is
// https). The readings run on a worker thread of the source's own (libcurl for the
// addresses), so that no server, file or size ever holds up the clock; each result
// comes back to the event loop as a value.
//
// An address reading has a deadline for the whole answer, a cap on the bytes kept
// (counted after unpacking) and on the header lines, and follows at most a few
// redirects, to http or https only and never from https to http. TLS is verified
// against the system's certificates. The proxy is the one the user's environment
// names (http_proxy, https_proxy, no_proxy), as for other programs. A file is opened
// without blocking, and read only when it is a regular file within the cap.
class CalendarFetcher final : public CalendarSource {
 public:
  struct Limits {
    std::chrono::milliseconds timeout{20'000};
    qint64 maxBytes = kMaxCalendarBytes;
    int maxRedirects = 5;
    // A file is read again only once it has stayed unchanged this long, so that a
    // program writing it in several steps is not caught half-way.
    std::chrono::milliseconds settle{250};
    // The certificates trusted for https, as a PEM file; empty: the system's.
    QString certificates;
    // The library that reads addresses (Debian's libcurl4), loaded at the first address
    // read: a soname or a path.
    QByteArray curlLibrary = "libcurl.so.4";
  };

  CalendarFetcher();
  explicit CalendarFetcher(Limits limits);
  ~CalendarFetcher() override;

  void read(const QString& source, const CalendarValidators& validators, Done done) override;
  void watch(const QStringList& sources,
             std::function<void(const QString& source)> changed) override;

 private:
  void deliver(Done done, CalendarReading reading);
  void rewatch();

  Limits limits_;
  // The context of every queued delivery: destroyed first, it drops those still due.
  QObject context_;
  // Started at the first reading; stopped (and joined) before anything it posts to.
  std::unique_ptr<CalendarWorker> worker_;
  std::map<std::uint64_t, Done> waiting_;  // the readings on the worker, by number
  std::uint64_t lastReading_ = 0;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  struct Watched {
    QString source;
    QString path;
    QString stamp;  // the file's size and times when last told
  };
  std::vector<Watched> watched_;
  std::function<void(const QString&)> changed_;
};

}  // namespace vemra
