#pragma once

#include "platform/calendar_source.h"

#include <QFileSystemWatcher>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

namespace vemra {

// Calendars read from files and from http, https and webcal addresses (webcal is
// https) with Qt Network. Each address reading has a deadline for the whole answer,
// a size cap checked against the declared length and again against what arrives, and
// follows at most a few redirects, none to a less safe address. TLS is verified as Qt
// does by default. Files are read with the same cap, and only regular files.
class NetworkCalendarSource final : public CalendarSource {
 public:
  struct Limits {
    std::chrono::milliseconds timeout{20'000};
    qint64 maxBytes = kMaxCalendarSourceBytes;
    int maxRedirects = 5;
    // A file is read again only once it has stayed unchanged this long, so that a
    // program writing it in several steps is not caught half-way.
    std::chrono::milliseconds settle{250};
  };

  NetworkCalendarSource();
  explicit NetworkCalendarSource(Limits limits);
  ~NetworkCalendarSource() override;

  void read(const QString& source, const CalendarValidators& validators, Done done) override;
  void watch(const QString& source, std::function<void()> changed) override;

 private:
  void readAddress(const QString& source, const CalendarValidators& validators, Done done);
  void readFile(const QString& path, Done done);
  void deliver(Done done, CalendarReading reading);
  void rewatch();

  Limits limits_;
  // The context of every queued delivery: destroyed first, it drops those still due.
  QObject context_;
  std::unique_ptr<QNetworkAccessManager> manager_;  // nothing cached: a 304 tells "unchanged"
  QFileSystemWatcher watcher_;
  QTimer settle_;
  QString watchedPath_;
  QString stamp_;  // the watched file's size and times when last told
  std::function<void()> changed_;
};

}  // namespace vemra
