#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A calendar to follow or import, named by a file path or an address, turned into its
// bytes. Reading never blocks the caller: the clock goes on while a server thinks.
namespace vemra {

// No calendar larger than this is read, from a file or an address: a larger one is
// cut off and refused. Real calendars of years of meetings stay far below it.
inline constexpr qint64 kMaxCalendarBytes = 20 * 1024 * 1024;

// Why a calendar could not be read; the boxes and notices turn it into words. Each
// kind is one the user would act on differently.
enum class CalendarReadError {
  None,
  BadAddress,        // an address of another scheme than http, https or webcal
  NotFound,          // no such file; the server's 404 or 410
  NotAllowed,        // no permission; 401 or 403
  NotACalendar,      // a web page instead of a calendar
  TooLarge,          // more than kMaxCalendarBytes
  TimedOut,          // no whole answer within the time allowed
  TooManyRedirects,  // more redirects than allowed, or a loop
  Unreachable,       // the connection failed otherwise (no network, cut off)
  ServerAnswer,      // any other status than 200 or 304: see `status`
  TooComplex,        // read, but its day's events took more work than allowed
  NoSuchHost,        // the address's host name is not known
  Refused,           // the host is there, but nothing answers on its port
  Untrusted,         // the secure connection (TLS) failed or was not trusted
  RedirectRefused,   // a redirect to another scheme or a less safe address
  HeadersTooLarge,   // the answer's header lines are longer than any real server's
  Undecodable,       // the compressed answer could not be unpacked
  NotAFile,          // a directory, a pipe or a device instead of a file
  ReadFailed,        // the file is there but could not be read
  NoAddressLibrary,  // the library that reads addresses (libcurl) could not be loaded
};

struct CalendarReading {
  CalendarReadError error = CalendarReadError::None;
  int status = 0;          // the server's status code, when it gave one
  bool unchanged = false;  // 304: the bytes of the last reading still hold
  QByteArray bytes;        // the calendar, when read and not unchanged
  // What the server said identifies this version, to be sent back at the next reading.
  QByteArray etag;
  QByteArray lastModified;
  bool ok() const { return error == CalendarReadError::None; }
};

// Sent with a reading so that an unchanged calendar costs one small answer (304).
struct CalendarValidators {
  QByteArray etag;
  QByteArray lastModified;
};

class CalendarSource {
 public:
  using Done = std::function<void(const CalendarReading&)>;
  virtual ~CalendarSource() = default;

  // Starts reading `source`; `done` runs once, later, from the event loop (never
  // inside this call), unless the source is destroyed first. Validators apply to
  // addresses only.
  virtual void read(const QString& source, const CalendarValidators& validators, Done done) = 0;
  // Calls `changed` with the source, from the event loop, whenever one of the files
  // among `sources` is written, replaced, created or removed. A new call replaces the
  // watches; an address or an empty source watches nothing.
  virtual void watch(const QStringList& sources,
                     std::function<void(const QString& source)> changed) = 0;
};

// Whether `source` is an address (it has a scheme, "https://...") rather than a path.
bool isCalendarAddress(const QString& source);
// Whether `source` is an address of a scheme that is read: http, https or webcal.
bool isReadableAddress(const QString& source);
// What a box or a notice may show of `source`: the host of an address alone (private
// calendar addresses carry a secret in their path or query), or a file's name; cut to
// kMaxShownSourceLength characters, the last of them "…".
inline constexpr int kMaxShownSourceLength = 64;
QString shownCalendarSource(const QString& source);

}  // namespace vemra
