#include "calendar/day_child.h"

#include "calendar/event_concern.h"
#include "calendar/meeting_link.h"
#include "platform/child_limits.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vemra {
namespace {

constexpr quint32 kRequestMagic = 0x564d4451;  // "VMDQ"
constexpr quint32 kAnswerMagic = 0x564d4441;   // "VMDA"
constexpr quint32 kVersion = 3;
// A UID longer than any calendar program writes is cut to this many characters: it
// only tells events apart.
constexpr qsizetype kMaxUidLength = 1024;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
// A request is the calendar and a few bytes of day and zone.
constexpr qsizetype kMaxRequestBytes = kMaxCalendarBytes + 64 * 1024;
// A meeting link as the answer carries it, encoded: links are found at most 2048
// characters long, which encoding may lengthen; one longer than this is dropped.
constexpr qsizetype kMaxLinkBytes = 8 * 1024;
// RFC 5321's bound on an address, as normalAddress keeps it.
constexpr qsizetype kMaxAddressLength = 254;

// What QDataStream writes for a QString of `length` characters, a QByteArray of
// `bytes` bytes, and a list of `count` addresses.
constexpr qsizetype textBytes(qsizetype length) { return 4 + 2 * length; }
constexpr qsizetype addressesBytes(qsizetype count) {
  return 4 + count * textBytes(kMaxAddressLength);
}
constexpr qsizetype kMaxSlotBytes = textBytes(15) + 4 * 4 + 2 * textBytes(kMaxEventTextLength) + 4 +
                                    kMaxLinkBytes + 1 + addressesBytes(kMaxDeclinedAddresses);
constexpr qsizetype kMaxAnswerBytes =
    5 * 4 + kMaxDaySlots * kMaxSlotBytes + addressesBytes(kMaxOwnerAddresses);

// A calendar's bytes lie in the request as QDataStream writes a QByteArray: their
// length (32 bits), then the bytes.
constexpr qsizetype kHeadBytes = 3 * sizeof(quint32);

struct Request {
  QByteArrayView ics;  // inside the request's bytes
  QDate day;
  QTimeZone zone;
};

std::optional<Request> readRequest(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(kStreamVersion);
  quint32 magic = 0, version = 0, length = 0;
  Request request;
  QByteArray zoneId;
  in >> magic >> version >> length;
  if (in.status() != QDataStream::Ok || magic != kRequestMagic || version != kVersion ||
      length > static_cast<quint32>(bytes.size() - kHeadBytes))
    return std::nullopt;
  request.ics = QByteArrayView(bytes).sliced(kHeadBytes, length);
  if (in.skipRawData(static_cast<int>(length)) != static_cast<int>(length)) return std::nullopt;
  in >> request.day >> zoneId;
  if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
  request.zone = QTimeZone(zoneId);
  // The parent's zone has a name this process's zone database knows too; a zone
  // without one (a bare offset from the system) is the system's, as inherited.
  if (!request.zone.isValid()) request.zone = QTimeZone::systemTimeZone();
  return request;
}

void writeAddresses(QDataStream& out, const QStringList& addresses, int max) {
  const QStringList kept = addresses.mid(0, max);
  out << static_cast<quint32>(kept.size());
  for (const QString& a : kept) out << a;
}

// Addresses as the child writes them: at most `max`, each normalised. Read one by one,
// so that a count the answer cannot hold allocates nothing.
bool readAddresses(QDataStream& in, QStringList& addresses, int max) {
  quint32 count = 0;
  in >> count;
  if (in.status() != QDataStream::Ok || count > static_cast<quint32>(max)) return false;
  for (quint32 i = 0; i < count; ++i) {
    QString a;
    in >> a;
    if (in.status() != QDataStream::Ok || a.isEmpty() || normalAddress(a) != a) return false;
    addresses.append(a);
  }
  return true;
}

QByteArray requestHead(qsizetype icsSize) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(kStreamVersion);
  out << kRequestMagic << kVersion << static_cast<quint32>(icsSize);
  return bytes;
}

QByteArray requestTail(QDate day, const QTimeZone& zone) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(kStreamVersion);
  out << day << zone.id();
  return bytes;
}

bool soundSlot(const CalendarSlot& s) {
  const int start = s.startHour * 60 + s.startMinute;
  const int end = s.endHour * 60 + s.endMinute;
  return s.startHour >= 0 && s.startHour < 24 && s.startMinute >= 0 && s.startMinute < 60 &&
         s.endHour >= 0 && s.endMinute >= 0 && s.endMinute < 60 && end <= 24 * 60 && end >= start &&
         s.name.size() <= 15;
}

QByteArray readAll(int fd, qsizetype max) {
  QByteArray bytes;
  char buffer[64 * 1024];
  bool reserved = false;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return bytes;
    if (n < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    if (bytes.size() + n > max) return {};
    bytes.append(buffer, static_cast<qsizetype>(n));
    // Room for the whole request once the calendar's length is known, so that growing
    // never reserves twice what is read: the heap's limit counts reserved memory too.
    if (!reserved && bytes.size() >= kHeadBytes) {
      reserved = true;
      const quint32 length = qFromBigEndian<quint32>(bytes.constData() + 2 * sizeof(quint32));
      bytes.reserve(std::min<qsizetype>(max, kHeadBytes + qsizetype(length) + 1024));
    }
  }
}

bool writeAll(int fd, const QByteArray& bytes) {
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += n;
    left -= n;
  }
  return true;
}

}  // namespace

qsizetype maxDayAnswerBytes() { return kMaxAnswerBytes; }

bool isDayChild(int argc, const char* const* argv) {
  const char* marker = std::getenv(kDayChildVariable);
  return argc == 2 && std::strcmp(argv[1], kDayChildArgument) == 0 && marker &&
         std::strcmp(marker, "1") == 0;
}

int runDayChild() {
  // First of all, so that nothing the child does is unbounded.
  limitThisProcess({kDayChildCpuSeconds, kDayChildAddressBytes, kDayChildDataBytes});
  const QByteArray request = readAll(STDIN_FILENO, kMaxRequestBytes);
  const QByteArray answer = answerDayRequest(request);
  if (answer.isEmpty()) return 2;
  return writeAll(STDOUT_FILENO, answer) ? 0 : 2;
}

QByteArray dayRequest(QByteArrayView ics, QDate day, const QTimeZone& zone) {
  QByteArray bytes = requestHead(ics.size());
  bytes.append(ics).append(requestTail(day, zone));
  return bytes;
}

QByteArrayList dayRequestPieces(const QByteArray& ics, QDate day, const QTimeZone& zone) {
  return {requestHead(ics.size()), ics, requestTail(day, zone)};
}

QByteArray answerDayRequest(const QByteArray& request) {
  const std::optional<Request> r = readRequest(request);
  if (!r) return {};
  const DayEvents events = eventsOfDay(r->ics, r->day, r->zone);
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(kStreamVersion);
  out << kAnswerMagic << kVersion << static_cast<qint32>(events.error)
      << static_cast<qint32>(events.leftOut) << static_cast<quint32>(events.daySlots.size());
  for (size_t i = 0; i < events.daySlots.size(); ++i) {
    const CalendarSlot& s = events.daySlots[i];
    out << s.name << qint32(s.startHour) << qint32(s.startMinute) << qint32(s.endHour)
        << qint32(s.endMinute);
    const SlotDetails d = i < events.details.size() ? events.details[i] : SlotDetails{};
    QByteArray link = d.meetingLink.toEncoded();
    if (link.size() > kMaxLinkBytes) link.clear();
    out << d.summary.left(kMaxEventTextLength) << d.location.left(kMaxEventTextLength) << link
        << d.free;
    writeAddresses(out, d.declinedBy, kMaxDeclinedAddresses);
    const EventIdentity id = i < events.identities.size() ? events.identities[i] : EventIdentity{};
    out << id.uid.left(kMaxUidLength) << id.recurrenceId;
  }
  writeAddresses(out, events.ownerAddresses, kMaxOwnerAddresses);
  return bytes;
}

std::optional<DayEvents> readDayAnswer(const QByteArray& answer) {
  QDataStream in(answer);
  in.setVersion(kStreamVersion);
  quint32 magic = 0, version = 0, count = 0;
  qint32 error = 0, leftOut = 0;
  in >> magic >> version >> error >> leftOut >> count;
  if (in.status() != QDataStream::Ok || magic != kAnswerMagic || version != kVersion)
    return std::nullopt;
  const auto kind = static_cast<CalendarReadError>(error);
  // Only the answers a parse gives: a reading's own failures never come from a child.
  const bool parseError =
      kind == CalendarReadError::None || kind == CalendarReadError::NotACalendar ||
      kind == CalendarReadError::TooLarge || kind == CalendarReadError::TooComplex;
  if (!parseError || leftOut < 0 || count > static_cast<quint32>(kMaxDaySlots)) return std::nullopt;
  DayEvents events;
  events.error = kind;
  events.leftOut = leftOut;
  for (quint32 i = 0; i < count; ++i) {
    CalendarSlot s;
    qint32 sh = 0, sm = 0, eh = 0, em = 0;
    in >> s.name >> sh >> sm >> eh >> em;
    s.startHour = sh;
    s.startMinute = sm;
    s.endHour = eh;
    s.endMinute = em;
    SlotDetails d;
    QByteArray link;
    in >> d.summary >> d.location >> link >> d.free;
    if (in.status() != QDataStream::Ok || !soundSlot(s) || d.summary.size() > kMaxEventTextLength ||
        d.location.size() > kMaxEventTextLength || link.size() > kMaxLinkBytes ||
        !readAddresses(in, d.declinedBy, kMaxDeclinedAddresses))
      return std::nullopt;
    EventIdentity id;
    in >> id.uid >> id.recurrenceId;
    if (in.status() != QDataStream::Ok || id.uid.size() > kMaxUidLength ||
        id.recurrenceId.size() > 16)
      return std::nullopt;
    // Only a link that may be opened is kept: the answer is read as the bytes it is.
    d.meetingLink = QUrl::fromEncoded(link, QUrl::StrictMode);
    if (!isOpenableLink(d.meetingLink)) d.meetingLink.clear();
    events.daySlots.push_back(s);
    events.details.push_back(d);
    events.identities.push_back(id);
  }
  if (!readAddresses(in, events.ownerAddresses, kMaxOwnerAddresses) || !in.atEnd())
    return std::nullopt;
  if (events.error != CalendarReadError::None &&
      (count != 0 || leftOut != 0 || !events.ownerAddresses.isEmpty()))
    return std::nullopt;
  return events;
}

}  // namespace vemra
