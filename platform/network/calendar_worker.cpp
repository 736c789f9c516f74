#include "platform/network/calendar_worker.h"

#include "platform/network/curl_library.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vemra {
namespace {

using Clock = std::chrono::steady_clock;

// No real server sends a header line or a header this long; a hostile one could send
// them forever.
constexpr std::size_t kMaxHeaderLine = 16 * 1024;
constexpr qint64 kMaxHeaderBytes = 64 * 1024;
// How long the worker waits at most with nothing to do: the longest a stop can be
// missed if a wake-up were ever lost.
constexpr int kIdlePollMs = 1000;

CalendarReading failure(CalendarReadError error, int status = 0) {
  CalendarReading r;
  r.error = error;
  r.status = status;
  return r;
}

CalendarReadError errorOfStatus(long status) {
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

// A server that answers with a web page (a login or an error page with status 200)
// has not given a calendar, whatever the bytes parse as.
bool isWebPage(const char* contentType) {
  if (!contentType) return false;
  const QByteArray type = QByteArray(contentType).split(';').first().trimmed().toLower();
  return type == "text/html" || type == "application/xhtml+xml";
}

// One address being read: the handle, what has arrived, and why it was broken off.
struct Transfer {
  const CurlLibrary* curl = nullptr;
  std::uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  const std::atomic<bool>* stopping = nullptr;
  qint64 maxBytes = 0;
  Clock::time_point deadline;
  QByteArray body;
  QByteArray etag;
  QByteArray lastModified;
  qint64 headerBytes = 0;  // of the answer now arriving (each redirect is one)
  bool inBody = false;
  CalendarReadError why = CalendarReadError::None;
  char message[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl->easyCleanup(easy);
    curl->slistFreeAll(headers);
  }
};

// The value of "Name: value" when the line is that header, else nothing.
QByteArray headerValue(const QByteArray& line, const QByteArray& name) {
  if (line.size() <= name.size() || line.at(name.size()) != ':') return {};
  if (line.left(name.size()).compare(name, Qt::CaseInsensitive) != 0) return {};
  return line.mid(name.size() + 1).trimmed();
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (length >= 5 && std::equal(data, data + 5, "HTTP/")) {
    // A new answer (after a redirect, or a final one after "100 Continue").
    t->headerBytes = 0;
    t->etag.clear();
    t->lastModified.clear();
  }
  t->headerBytes += static_cast<qint64>(length);
  if (length > kMaxHeaderLine || t->headerBytes > kMaxHeaderBytes) {
    t->why = CalendarReadError::HeadersTooLarge;
    return 0;
  }
  const QByteArray line(data, static_cast<qsizetype>(length));
  if (const QByteArray etag = headerValue(line, "ETag"); !etag.isEmpty()) t->etag = etag;
  if (const QByteArray date = headerValue(line, "Last-Modified"); !date.isEmpty())
    t->lastModified = date;
  return length;
}

// Called with the body as it is unpacked: only a calendar's bytes are kept, and never
// more than the cap.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (!t->inBody) {
    t->inBody = true;
    long status = 0;
    t->curl->easyGetinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // Another answer than a calendar: nothing of its body is needed.
    if (status < 200 || status > 299) {
      t->why = errorOfStatus(status);
      return 0;
    }
    const char* type = nullptr;
    t->curl->easyGetinfo(t->easy, CURLINFO_CONTENT_TYPE, &type);
    if (isWebPage(type)) {
      t->why = CalendarReadError::NotACalendar;
      return 0;
    }
  }
  const qint64 need = t->body.size() + static_cast<qint64>(length);
  if (need > t->maxBytes) {
    t->why = CalendarReadError::TooLarge;
    t->body = QByteArray();
    return 0;
  }
  // Grown by doubling, but never past the cap: the memory held stays within it.
  if (need > t->body.capacity()) {
    const qint64 doubled = std::max<qint64>(2 * t->body.capacity(), 64 * 1024);
    t->body.reserve(std::min(std::max(need, doubled), t->maxBytes));
  }
  t->body.append(data, static_cast<qsizetype>(length));
  return length;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->stopping->load()) return 1;
  if (Clock::now() >= t->deadline) {
    if (t->why == CalendarReadError::None) t->why = CalendarReadError::TimedOut;
    return 1;
  }
  return 0;
}

// A validator is sent back as it came, but only when it is one header value.
bool isSendable(const QByteArray& value) {
  return !value.isEmpty() && value.size() <= 1024 && !value.contains('\r') && !value.contains('\n');
}

std::unique_ptr<Transfer> startTransfer(const CurlLibrary& curl, const CalendarJob& job,
                                        const CalendarFetcher::Limits& limits,
                                        const std::atomic<bool>* stopping) {
  auto t = std::make_unique<Transfer>();
  t->curl = &curl;
  t->id = job.id;
  t->stopping = stopping;
  t->maxBytes = limits.maxBytes;
  t->deadline = Clock::now() + limits.timeout;
  t->easy = curl.easyInit();
  if (!t->easy) return t;
  CURL* e = t->easy;
  const bool https = job.target.startsWith("https:");
  const long timeout = static_cast<long>(limits.timeout.count());
  curl.easySetopt(e, CURLOPT_URL, job.target.constData());
  curl.easySetopt(e, CURLOPT_ERRORBUFFER, t->message);
  curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects: to http or https from http; from https, to https only.
  curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  curl.easySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl.easySetopt(e, CURLOPT_TIMEOUT_MS, timeout);
  curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  curl.easySetopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl.easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.certificates.isEmpty()) {
    // Copied by libcurl.
    const QByteArray file = limits.certificates.toLocal8Bit();
    curl.easySetopt(e, CURLOPT_CAINFO, file.constData());
  }
  curl.easySetopt(e, CURLOPT_USERAGENT, "Vemra/" VEMRA_VERSION);
  // Each reading on a connection of its own, closed at its end: nothing of an aborted
  // answer is kept, and the server sees the close at once.
  curl.easySetopt(e, CURLOPT_FORBID_REUSE, 1L);
  curl.easySetopt(e, CURLOPT_FRESH_CONNECT, 1L);
  // A stop during a name look-up does not wait for it.
  curl.easySetopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl.easySetopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl.easySetopt(e, CURLOPT_HEADERDATA, t.get());
  curl.easySetopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl.easySetopt(e, CURLOPT_WRITEDATA, t.get());
  curl.easySetopt(e, CURLOPT_NOPROGRESS, 0L);
  curl.easySetopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl.easySetopt(e, CURLOPT_XFERINFODATA, t.get());

  t->headers = curl.slistAppend(t->headers, "Accept: text/calendar, */*;q=0.1");
  if (isSendable(job.validators.etag))
    t->headers =
        curl.slistAppend(t->headers, ("If-None-Match: " + job.validators.etag).constData());
  if (isSendable(job.validators.lastModified))
    t->headers = curl.slistAppend(
        t->headers, ("If-Modified-Since: " + job.validators.lastModified).constData());
  curl.easySetopt(e, CURLOPT_HTTPHEADER, t->headers);
  return t;
}

CalendarReadError errorOfCurl(CURLcode code, const Transfer& t) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return CalendarReadError::TimedOut;
    case CURLE_TOO_MANY_REDIRECTS:
      return CalendarReadError::TooManyRedirects;
    // The address itself was checked: only a redirect leads to another scheme.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return CalendarReadError::RedirectRefused;
    case CURLE_COULDNT_RESOLVE_HOST:
      return CalendarReadError::NoSuchHost;
    case CURLE_COULDNT_CONNECT: {
      long osError = 0;
      t.curl->easyGetinfo(t.easy, CURLINFO_OS_ERRNO, &osError);
      return osError == ECONNREFUSED ? CalendarReadError::Refused : CalendarReadError::Unreachable;
    }
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_USE_SSL_FAILED:
      return CalendarReadError::Untrusted;
    case CURLE_BAD_CONTENT_ENCODING:
      return CalendarReadError::Undecodable;
    case CURLE_FILESIZE_EXCEEDED:
      return CalendarReadError::TooLarge;
    // libcurl's own limit on one header line (it keeps a line whole before handing it
    // on) is reported so; within the body it would be a real shortage.
    case CURLE_OUT_OF_MEMORY:
      return t.inBody ? CalendarReadError::Unreachable : CalendarReadError::HeadersTooLarge;
    default:
      return CalendarReadError::Unreachable;
  }
}

CalendarReading finish(Transfer& t, CURLcode code) {
  long status = 0;
  t.curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  const int shownStatus = static_cast<int>(status);
  if (t.why != CalendarReadError::None) return failure(t.why, shownStatus);
  if (code != CURLE_OK) return failure(errorOfCurl(code, t), shownStatus);
  CalendarReading reading;
  if (status == 304) {
    reading.unchanged = true;
  } else if (status < 200 || status > 299) {
    return failure(errorOfStatus(status), shownStatus);
  } else {
    const char* type = nullptr;
    t.curl->easyGetinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
    if (isWebPage(type)) return failure(CalendarReadError::NotACalendar, shownStatus);
    reading.bytes = std::move(t.body);
  }
  reading.status = shownStatus;
  reading.etag = t.etag;
  reading.lastModified = t.lastModified;
  return reading;
}

CalendarReadError errorOfOpen(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return CalendarReadError::NotFound;
    case EACCES:
    case EPERM:
      return CalendarReadError::NotAllowed;
    case ELOOP:  // a loop of links names no file
    case ENXIO:  // a socket, or a device without its driver
    case ENODEV:
      return CalendarReadError::NotAFile;
    default:
      return CalendarReadError::ReadFailed;
  }
}

}  // namespace

CalendarReading readCalendarFile(const QByteArray& path, qint64 maxBytes) {
  // Not blocking: a pipe without a writer, or a device, would otherwise hold the open.
  int fd = -1;
  do {
    fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failure(errorOfOpen(errno));
  const auto closing = std::unique_ptr<int, void (*)(int*)>(&fd, [](int* f) { ::close(*f); });
  // What was opened decides, not what the name named a moment before.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return failure(CalendarReadError::ReadFailed);
  if (!S_ISREG(opened.st_mode)) return failure(CalendarReadError::NotAFile);
  if (opened.st_size > maxBytes) return failure(CalendarReadError::TooLarge);
  // One byte more than allowed tells a file that grew since it was measured.
  QByteArray bytes;
  bytes.resize(static_cast<qsizetype>(std::min<qint64>(opened.st_size, maxBytes) + 1));
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(CalendarReadError::ReadFailed);
    if (n == 0) break;
    got += n;
    // Grown since it was measured: read on, up to one byte past the cap.
    if (got == bytes.size() && got <= maxBytes)
      bytes.resize(static_cast<qsizetype>(std::min<qint64>(2 * got, maxBytes + 1)));
  }
  if (got > maxBytes) return failure(CalendarReadError::TooLarge);
  bytes.truncate(got);
  CalendarReading reading;
  reading.bytes = std::move(bytes);
  return reading;
}

CalendarWorker::CalendarWorker(CalendarFetcher::Limits limits, Post post)
    : limits_(std::move(limits)), post_(std::move(post)) {
  thread_ = std::thread([this] { run(); });
}

CalendarWorker::~CalendarWorker() {
  stopping_ = true;
  wake();
  if (thread_.joinable()) thread_.join();
  if (void* multi = multi_.load()) curl_->multiCleanup(static_cast<CURLM*>(multi));
}

void CalendarWorker::add(CalendarJob job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake();
}

void CalendarWorker::wake() {
  // Taken so that a worker about to wait sees what changed before it waits.
  { const std::lock_guard<std::mutex> lock(mutex_); }
  idle_.notify_one();
  if (void* multi = multi_.load()) curl_->multiWakeup(static_cast<CURLM*>(multi));
}

void* CalendarWorker::startAddresses() {
  if (!curl_) curl_ = curlLibrary(limits_.curlLibrary.constData());
  if (!curl_) return nullptr;
  void* multi = curl_->multiInit();
  multi_.store(multi);  // after curl_: whoever sees the handle sees the table
  return multi;
}

void CalendarWorker::run() {
  // Until the first address, the worker reads files alone and libcurl is not loaded.
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> running;
  const auto drop = [&](CURL* easy) {
    curl_->multiRemoveHandle(multi, easy);
    running.erase(std::find_if(running.begin(), running.end(),
                               [easy](const auto& t) { return t->easy == easy; }));
  };
  while (!stopping_) {
    std::deque<CalendarJob> jobs;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      jobs.swap(queue_);
    }
    for (CalendarJob& job : jobs) {
      if (job.isFile) {
        post_(job.id, readCalendarFile(job.target, limits_.maxBytes));
        continue;
      }
      if (!multi) multi = static_cast<CURLM*>(startAddresses());
      if (!multi) {
        // Without the library nothing reads an address; without memory for the handle,
        // the connection is what fails.
        post_(job.id, failure(curl_ ? CalendarReadError::Unreachable
                                    : CalendarReadError::NoAddressLibrary));
        continue;
      }
      std::unique_ptr<Transfer> t = startTransfer(*curl_, job, limits_, &stopping_);
      if (!t->easy || curl_->multiAddHandle(multi, t->easy) != CURLM_OK) {
        post_(job.id, failure(CalendarReadError::Unreachable));
        continue;
      }
      running.push_back(std::move(t));
    }
    if (multi) {
      int active = 0;
      curl_->multiPerform(multi, &active);
      int left = 0;
      while (CURLMsg* message = curl_->multiInfoRead(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto it = std::find_if(running.begin(), running.end(), [&](const auto& t) {
          return t->easy == message->easy_handle;
        });
        if (it == running.end()) continue;
        CalendarReading reading = finish(**it, message->data.result);
        const std::uint64_t id = (*it)->id;
        drop((*it)->easy);  // closes the connection before the answer is told
        post_(id, std::move(reading));
      }
    }
    if (stopping_) break;
    if (multi) {
      // A job added while the handle was being made had nothing to wake yet.
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!queue_.empty()) continue;
      }
      curl_->multiPoll(multi, nullptr, 0, kIdlePollMs, nullptr);
    } else {
      std::unique_lock<std::mutex> lock(mutex_);
      idle_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    }
  }
  while (!running.empty()) drop(running.back()->easy);
}

}  // namespace vemra
