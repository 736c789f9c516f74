// One calendar's day read as the program reads it, measured: through the child
// process (the program named on the command line, in its hidden mode), or in this
// process on this thread as it was read before the child. Prints one line: the
// calendar's size, the answer, the time to it, the peak memory of the work (the
// child's, or this process's), and the longest pause of a 10 ms timer on this thread
// while it ran, which is what the clock would have felt. Run by
// hostile_calendars.sh, one process per calendar so that each peak is its own.
//   vemra_bench_hostile --list
//   vemra_bench_hostile SHAPE|FILE child PROGRAM | in-process
#include "calendar/process_day_parser.h"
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  namespace shapes = vemra::test::shapes;
  if (argc == 2 && qstrcmp(argv[1], "--list") == 0) {
    for (const shapes::Shape& s : shapes::all()) std::printf("%s\n", s.name);
    return 0;
  }
  if (argc < 3) return 2;
  QByteArray bytes;
  QDate day = shapes::kShapeDay;
  QTimeZone zone = QTimeZone::utc();
  for (const shapes::Shape& s : shapes::all())
    if (qstrcmp(s.name, argv[1]) == 0) bytes = s.bytes;
  if (bytes.isEmpty()) {
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    bytes = file.readAll();
    zone = QTimeZone("Asia/Tokyo");  // as calendar_bench.cpp reads the large calendar
  }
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

  rusage usage{};
  getrusage(child ? RUSAGE_CHILDREN : RUSAGE_SELF, &usage);
  std::printf("%s\t%s\t%.1f KB\t%s (%zu slots, %d left out)\t%.0f ms\t%.1f MB\t%.1f ms\n", argv[1],
              child ? "child" : "in-process", double(bytes.size()) / 1024, answerText(*answer),
              answer->daySlots.size(), answer->leftOut, double(answeredNs) / 1e6,
              double(usage.ru_maxrss) / 1024, double(longest) / 1e6);
  return 0;
}
