#pragma once

#include "platform/network/calendar_fetcher.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vemra {

struct CurlLibrary;

// One reading for the worker: a file (its path as the system spells it) or an address
// (http or https, already checked).
struct CalendarJob {
  std::uint64_t id = 0;
  bool isFile = false;
  QByteArray target;
  CalendarValidators validators;
};

// The thread that turns calendar sources into bytes: files read at once, addresses
// with libcurl (loaded at the first one), several at a time, each within the limits. `post` is
// called on the worker thread with each result; the owner moves it to its own thread.
class CalendarWorker {
 public:
  using Post = std::function<void(std::uint64_t id, CalendarReading reading)>;
  CalendarWorker(CalendarFetcher::Limits limits, Post post);
  // Stops at once, closing every connection: the readings still running are never
  // posted. Returns once the thread has ended.
  ~CalendarWorker();
  CalendarWorker(const CalendarWorker&) = delete;
  CalendarWorker& operator=(const CalendarWorker&) = delete;

  void add(CalendarJob job);

 private:
  void run();
  void wake();
  // On the worker thread: loads libcurl and makes the handle of all transfers; null
  // where either fails.
  void* startAddresses();

  CalendarFetcher::Limits limits_;
  Post post_;
  // Set on the worker thread, before multi_; used elsewhere only once multi_ is set.
  const CurlLibrary* curl_ = nullptr;
  std::atomic<void*> multi_{nullptr};  // the CURLM handle, kept out of this header
  std::mutex mutex_;
  std::condition_variable idle_;  // wakes a worker with no handle yet
  std::deque<CalendarJob> queue_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Reads the file at `path` (as the system spells it), without ever blocking on what
// it is: opened without waiting, then only a regular file within `maxBytes` is read.
CalendarReading readCalendarFile(const QByteArray& path, qint64 maxBytes);

}  // namespace vemra
