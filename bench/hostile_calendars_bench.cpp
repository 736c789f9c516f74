// One calendar's day read as the program reads it, measured: through the child
// process (the program named on the command line, in its hidden mode) under this
// process's event loop, or in this process on this thread as it was read before the
// child. Prints one line of tab-separated figures (--header names them): the
// calendar's size, the answer and the message the person would see, the time to it,
// this process's peak resident memory before and after, the child's peak, and the
// longest gap between two firings of a 10 ms timer on this thread while it ran, which
// is what the clock would have felt. Run by hostile_calendars.sh, one process per
// calendar so that each peak is its own.
//   vemra_bench_hostile --list | --header
//   vemra_bench_hostile --write NAME FILE
//   vemra_bench_hostile NAME|FILE child PROGRAM | in-process
// A calendar read from a file is held once, as the follower holds the one it read;
// a named one is built in this process, which shows in the peak before.
#include "bench/peak_memory.h"
#include "calendar/calendar_texts.h"
#include "calendar/process_day_parser.h"
#include "tests/calendar/heavy_calendars.h"
#include "tests/calendar/hostile_shapes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <optional>

namespace {

const char* answerText(const vemra::DayEvents& e) {
  switch (e.error) {
    case vemra::CalendarReadError::None:
      return "events";
    case vemra::CalendarReadError::NotACalendar:
      return "not a calendar";
    case vemra::CalendarReadError::TooLarge:
      return "too large";
    case vemra::CalendarReadError::TooComplex:
      return "too complex";
    default:  // a reading's failures: no parse gives them
      break;
  }
  return "?";
}

// What the window or a notice says of the answer: the program's own message of a
// failure, else the events taken.
QString shownText(const vemra::DayEvents& e, const QString& source) {
  if (e.error == vemra::CalendarReadError::None)
    return QStringLiteral("(%1 events, %2 left out)").arg(e.daySlots.size()).arg(e.leftOut);
  vemra::CalendarReading failed;
  failed.error = e.error;
  return vemra::calendarReadMessage(failed, source);
}

struct Named {
  QByteArray bytes;
  QDate day;
};

std::optional<Named> named(const char* name) {
  for (const vemra::test::shapes::Shape& s : vemra::test::shapes::all())
    if (qstrcmp(s.name, name) == 0) return Named{s.bytes, vemra::test::shapes::kShapeDay};
  for (const vemra::test::heavy::Calendar& c : vemra::test::heavy::all())
    if (qstrcmp(c.name, name) == 0) return Named{c.make(), vemra::test::heavy::kHeavyDay};
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 2 && qstrcmp(argv[1], "--list") == 0) {
    for (const vemra::test::shapes::Shape& s : vemra::test::shapes::all())
      std::printf("%s\n", s.name);
    for (const vemra::test::heavy::Calendar& c : vemra::test::heavy::all())
      std::printf("%s\n", c.name);
    return 0;
  }
  if (argc == 2 && qstrcmp(argv[1], "--header") == 0) {
    std::printf(
        "calendar\tway\tsize KB\tanswer\tmessage\ttime ms\tparent peak before MB\t"
        "parent peak MB\tchild peak MB\tlongest pause ms\n");
    return 0;
  }
  if (argc == 4 && qstrcmp(argv[1], "--write") == 0) {
    const std::optional<Named> n = named(argv[2]);
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!n || !file.open(QIODevice::WriteOnly)) return 2;
    return file.write(n->bytes) == n->bytes.size() ? 0 : 2;
  }
  if (argc < 3) return 2;
  // Each day is read in UTC, the shapes' zone; a real-shaped file is read in Asia/Tokyo,
  // as calendar_bench.cpp reads the large calendar.
  QByteArray bytes;
  QDate day = vemra::test::shapes::kShapeDay;
  QTimeZone zone = QTimeZone::utc();
  if (std::optional<Named> n = named(argv[1])) {
    bytes = std::move(n->bytes);
    day = n->day;
  } else {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    bytes = file.readAll();
    if (!bytes.contains("PRODID:-//Test//")) zone = QTimeZone("Asia/Tokyo");
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const bool child = qstrcmp(argv[2], "child") == 0;
  if (child && argc < 4) return 2;

  // The clock's 10 ms timer, and its longest gap while the work runs.
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  timer.start(10);
  clock.start();

  std::optional<vemra::DayEvents> answer;
  qint64 answeredNs = 0;
  std::optional<vemra::ProcessDayParser> parser;
  if (child)
    parser.emplace(QString::fromLocal8Bit(argv[3]),
                   QStringList{QString::fromLatin1(vemra::kDayChildArgument)});
  const long peakBefore = peakKilobytes();
  QTimer::singleShot(0, [&] {
    last = clock.nsecsElapsed();
    const qint64 start = clock.nsecsElapsed();
    const auto done = [&, start](const vemra::DayEvents& e) {
      answer = e;
      answeredNs = clock.nsecsElapsed() - start;
      // A few more ticks, so that the gap after the answer counts too.
      QTimer::singleShot(50, [] { QCoreApplication::quit(); });
    };
    if (child)
      parser->parse(bytes, day, zone, done);
    else
      done(vemra::eventsOfDay(bytes, day, zone));
  });
  QCoreApplication::exec();
  const long peak = peakKilobytes();

  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  const QString shown = shownText(*answer, source).replace(u'\t', u' ');
  std::printf(
      "%s\t%s\t%.1f\t%s (%zu slots, %d left out)\t%s\t%.0f\t%.1f\t%.1f\t%s\t%.1f\n", argv[1],
      child ? "child" : "in-process", double(bytes.size()) / 1024, answerText(*answer),
      answer->daySlots.size(), answer->leftOut, shown.toUtf8().constData(),
      double(answeredNs) / 1e6, double(peakBefore) / 1024, double(peak) / 1024,
      child ? QByteArray::number(double(children.ru_maxrss) / 1024, 'f', 1).constData() : "-",
      double(longest) / 1e6);
  return 0;
}
