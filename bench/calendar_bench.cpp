// The day's events of a large calendar against libical's bare parse of the same bytes:
// finding the day costs the parse and little more. The calendar is the file named by
// VEMRA_BENCH_CALENDAR (bench/calendar_bench.sh writes it with make_calendar.py).
#include "calendar/day_events.h"

#include <libical/ical.h>

#include <QByteArray>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray gCalendar;
// A Tuesday in the calendar's second year: weekly series, moved instances and single
// meetings all fall on it.
const QDate kDay(2024, 3, 5);

void BM_BareLibicalParse(benchmark::State& state) {
  for (auto _ : state) {
    icalcomponent* root = icalparser_parse_string(gCalendar.constData());
    benchmark::DoNotOptimize(root);
    icalcomponent_free(root);
  }
  state.SetBytesProcessed(state.iterations() * gCalendar.size());
}
BENCHMARK(BM_BareLibicalParse)->Unit(benchmark::kMillisecond);

void BM_DayEvents(benchmark::State& state) {
  const QTimeZone tokyo("Asia/Tokyo");
  vemra::DayEvents events;
  for (auto _ : state) {
    events = vemra::eventsOfDay(gCalendar, kDay, tokyo);
    benchmark::DoNotOptimize(events);
  }
  state.SetBytesProcessed(state.iterations() * gCalendar.size());
  state.counters["slots"] = static_cast<double>(events.daySlots.size());
  state.counters["left_out"] = events.leftOut;
}
BENCHMARK(BM_DayEvents)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const char* path = std::getenv("VEMRA_BENCH_CALENDAR");
  QFile file(QString::fromLocal8Bit(path ? path : ""));
  if (!path || !file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "VEMRA_BENCH_CALENDAR must name the calendar (bench/calendar_bench.sh)\n");
    return 2;
  }
  gCalendar = file.readAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
