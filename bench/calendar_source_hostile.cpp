// Reads one calendar source the way the program does and tells what it cost: the
// answer, how long until it came (the connection closed by then), the process's peak
// resident memory, the longest pause of a 10 ms timer on the event loop meanwhile,
// and the processor time spent in the half second after (the worker idle or not).
// Run by bench/calendar_hostile.sh against the tests' hostile server.
//
//   vemra_bench_calendar_source <source> [timeout ms]
//   vemra_bench_calendar_source --settings <vemra.conf>
#include "bench/peak_memory.h"
#include "calendar/calendar_texts.h"
#include "platform/calendar_source.h"
#include "platform/file_settings.h"
#include "platform/network/calendar_fetcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long long micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000LL +
                           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  return static_cast<double>(micros) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 3 && args[1] == u"--settings") {
    QElapsedTimer clock;
    clock.start();
    const vemra::FileSettings settings(args[2]);
    const QString source = settings.value(QStringLiteral("calendar/source")).toString();
    std::printf("settings\t%lld ms\tpeak %ld kB\tsource %lld chars\tnotice shows %lld chars\n",
                static_cast<long long>(clock.elapsed()), peakKilobytes(),
                static_cast<long long>(source.size()),
                static_cast<long long>(vemra::shownCalendarSource(source).size()));
    return 0;
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: %s <source> [timeout ms] | --settings <file>\n", argv[0]);
    return 2;
  }
  vemra::CalendarFetcher::Limits limits;
  if (args.size() >= 3) limits.timeout = std::chrono::milliseconds(args[2].toInt());
  const QString source = args[1];

  QElapsedTimer sinceTick;
  qint64 longestPause = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longestPause = std::max(longestPause, sinceTick.restart()); });
  sinceTick.start();
  ticker.start(10);

  vemra::CalendarFetcher calendars(limits);
  QElapsedTimer clock;
  clock.start();
  calendars.read(source, {}, [&](const vemra::CalendarReading& reading) {
    const qint64 answered = clock.elapsed();
    const double cpuAtAnswer = cpuMilliseconds();
    const QString message = reading.ok()
                                ? QStringLiteral("(read %1 bytes)").arg(reading.bytes.size())
                                : vemra::calendarReadMessage(reading, source);
    QTimer::singleShot(500, [=, &longestPause] {
      std::printf("%lld ms\tpeak %ld kB\tlongest pause %lld ms\tcpu after %.0f ms\t%s\n",
                  static_cast<long long>(answered), peakKilobytes(),
                  static_cast<long long>(longestPause), cpuMilliseconds() - cpuAtAnswer,
                  message.toUtf8().constData());
      QCoreApplication::quit();
    });
  });
  return app.exec();
}
