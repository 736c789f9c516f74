#pragma once

#include "calendar/day_events.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QDate>
#include <QTimeZone>

#include <chrono>
#include <cstdint>
#include <optional>

// The child process that reads a day's events for the program (process_day_parser.h):
// the program itself started again in a mode of its own, which takes a request on its
// standard input, limits itself, answers on its standard output and ends. It opens no
// file and reads no argument but its mode, so whoever starts it gains nothing a parse
// in their own process would not give them.
namespace vemra {

// The mode: this argument alone, and this variable set to "1" in the environment, so
// that nobody starts it by a typing slip.
inline constexpr char kDayChildArgument[] = "--vemra-internal-calendar-day";
inline constexpr char kDayChildVariable[] = "VEMRA_INTERNAL_CALENDAR_DAY";

// The child's own limits, set before it reads anything: CPU seconds, its heap, and
// address space. The heap's limit keeps the child under 150 MB resident whatever the
// file: the heap and the program's code it maps (about 20 MB resident) stay below it.
// A real calendar of 5 MB takes about 50 MB of heap, one of 10 MB about 95 MB; larger
// ones, and files of nothing but small components up to the size cap (libical keeps
// about 15 bytes for each byte of such a file), stop the child at its limit and are
// refused as too complex. The address-space limit is the wider bound on what the
// heap's does not count (the mapped code, stacks).
inline constexpr int kDayChildCpuSeconds = 4;
inline constexpr std::int64_t kDayChildDataBytes = std::int64_t{112} << 20;
inline constexpr std::int64_t kDayChildAddressBytes = std::int64_t{512} << 20;
// The parent's budget in wall-clock time: the CPU limit and a margin for a loaded
// machine. At it the child is killed and its calendar is too complex.
inline constexpr std::chrono::milliseconds kDayChildBudget{8000};

// Whether main was started as the child.
bool isDayChild(int argc, const char* const* argv);
// The child: limits itself, reads the request from its standard input, writes the
// answer to its standard output. The process's exit status: 0 answered, 2 a request
// that could not be read.
int runDayChild();

// The request and the answer as they go through the pipes (QDataStream, versioned).
QByteArray dayRequest(QByteArrayView ics, QDate day, const QTimeZone& zone);
// The same request in the pieces that are written one after the other: the calendar
// itself is one of them, shared with the caller's bytes, so that a calendar of the
// size cap is never held twice while the child reads it.
QByteArrayList dayRequestPieces(const QByteArray& ics, QDate day, const QTimeZone& zone);
// The answer to a request, what the child writes; empty for a request it cannot read.
// The calendar is parsed where it lies in the request, not copied out of it.
QByteArray answerDayRequest(const QByteArray& request);
// The longest answer a child writes: the parent reads no more.
qsizetype maxDayAnswerBytes();
// The events of an answer; nullopt for bytes that are no whole, sound answer. A meeting
// link that may not be opened (isOpenableLink) is dropped.
std::optional<DayEvents> readDayAnswer(const QByteArray& answer);

}  // namespace vemra
