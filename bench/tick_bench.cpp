// One tick of the main window's model with a full five-slot schedule, as the shell
// runs it: at a second boundary (every clock label and countdown rewritten), and
// within a second (nothing to change). The view's push is not part of these.
#include "app/program.h"
#include "main_window/main_window.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/link_opener.h"
#include "platform/notifier.h"
#include "platform/posix_file_layer.h"
#include "platform/prompter.h"
#include "platform/settings.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

class StandingClock final : public vemra::Clock {
 public:
  vemra::Moment now() const override { return now_; }
  vemra::Moment now_{QDate(2024, 3, 5), QTime(8, 0)};
};

class SilentBeeper final : public vemra::Beeper {
 public:
  void beep(int, double) override { ++calls; }
  long calls = 0;
};

class NoPrompter final : public vemra::Prompter {
 public:
  vemra::Answer message(const vemra::MessageBox&) override { return vemra::Answer::Cancel; }
  std::optional<QString> input(const QString&, const QString&) override { return {}; }
};

struct FiveSlotDay {
  StandingClock clock;
  SilentBeeper beeper;
  NoPrompter prompter;
  vemra::NoNotifier notifier;
  // No file is opened here.
  vemra::PosixFileLayer files{QDir::tempPath()};
  vemra::MemorySettings settings;
  vemra::NoLinkOpener links;
  vemra::ProgramModel program{{clock, prompter, beeper, notifier, files, settings, links}};

  FiveSlotDay() {
    vemra::MainWindowModel& m = program.main();
    m.label(u"P5").setCaption(QStringLiteral("True"));
    m.label(u"FYY").setCaption(QStringLiteral("2024"));
    m.label(u"FMM").setCaption(QStringLiteral("03"));
    m.label(u"FDD").setCaption(QStringLiteral("05"));
    m.label(u"DD2").setCaption(QStringLiteral("20240305"));
    const char* hours[] = {"9", "10", "11", "12", "13", "14", "15", "16", "17", "18"};
    for (int n = 1; n <= vemra::kSlotCount; ++n) {
      vemra::SlotControls& s = m.slot(n);
      s.frame.setCaption(QStringLiteral("会議 %1").arg(n));
      s.startHour.setCaption(QString::fromLatin1(hours[2 * n - 2]));
      s.startMinute.setCaption(QStringLiteral("05"));
      s.endHour.setCaption(QString::fromLatin1(hours[2 * n - 1]));
      s.endMinute.setCaption(QStringLiteral("30"));
    }
    // Settle: selection, frames, flags and ended marks as a running day has them.
    for (int i = 0; i < 3; ++i) program.tick();
    m.markPushed();
  }
};

void BM_TickAtSecondBoundary(benchmark::State& state) {
  FiveSlotDay day;
  vemra::MainWindowModel& m = day.program.main();
  int second = 0;
  for (auto _ : state) {
    second = 1 - second;  // 8:00:00 and 8:00:01 in turn: every clock text changes
    day.clock.now_.time = QTime(8, 0, second);
    day.program.tick();
    benchmark::DoNotOptimize(m.label(u"LT(1)").caption().constData());
  }
  if (day.beeper.calls != 0) state.SkipWithError("the schedule beeped");
}
BENCHMARK(BM_TickAtSecondBoundary);

// The same with the shell's bookkeeping: whether anything changed, and marking it
// drawn (the push without its widgets).
void BM_TickAtSecondBoundaryWithPendingCheck(benchmark::State& state) {
  FiveSlotDay day;
  vemra::MainWindowModel& m = day.program.main();
  int second = 0;
  for (auto _ : state) {
    second = 1 - second;
    day.clock.now_.time = QTime(8, 0, second);
    day.program.tick();
    benchmark::DoNotOptimize(m.hasPending());
    m.markPushed();
  }
}
BENCHMARK(BM_TickAtSecondBoundaryWithPendingCheck);

// A tick that finds nothing to change, as the follow-up tick after a second's start.
void BM_TickWithinASecond(benchmark::State& state) {
  FiveSlotDay day;
  vemra::MainWindowModel& m = day.program.main();
  for (auto _ : state) {
    day.program.tick();
    benchmark::DoNotOptimize(m.hasPending());
  }
}
BENCHMARK(BM_TickWithinASecond);

}  // namespace
