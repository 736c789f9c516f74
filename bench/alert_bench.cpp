// What the tick pays on the user-interface thread for the alert and the notices: a
// beep call inside a burst (turned away at once), a call in a new second (the request
// posted to the worker, or dropped while one still waits), and the notices' beeper in
// front of it.
#include "app/notices.h"
#include "main_window/main_window.h"
#include "platform/clock.h"
#include "platform/desktop/sound_beeper.h"
#include "platform/link_opener.h"
#include "platform/notifier.h"
#include "platform/settings.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

class SilentSound final : public vemra::AlertSound {
 public:
  bool isAvailable() override { return true; }
  bool isPlaying() override { return false; }
  void play() override {}
};

std::unique_ptr<vemra::AlertSound> silent() { return std::make_unique<SilentSound>(); }

class StillClock final : public vemra::Clock {
 public:
  vemra::Moment now() const override { return {QDate(2024, 3, 5), QTime(9, 5)}; }
};

class CountingNotifier final : public vemra::Notifier {
 public:
  void notify(const vemra::TimeReached&) override { ++count; }
  int count = 0;
};

void BM_BeepWithinBurst(benchmark::State& state) {
  vemra::SoundBeeper beeper([] { return qint64{1}; }, &silent, [] {});
  beeper.beep(0, 905);
  for (auto _ : state) beeper.beep(0, 905);
  if (!beeper.sync(std::chrono::seconds(10))) state.SkipWithError("the worker did not catch up");
}
BENCHMARK(BM_BeepWithinBurst);

void BM_BeepNewSecond(benchmark::State& state) {
  qint64 second = 0;
  vemra::SoundBeeper beeper([&second] { return ++second; }, &silent, [] {});
  for (auto _ : state) beeper.beep(0, 905);
  if (!beeper.sync(std::chrono::seconds(10))) state.SkipWithError("the worker did not catch up");
}
BENCHMARK(BM_BeepNewSecond);

void BM_NoticesWithinBurst(benchmark::State& state) {
  StillClock clock;
  CountingNotifier notifier;
  vemra::MainWindowModel main;
  main.slotCountSelection().select(0);
  main.label(u"TAK").setVisible(false);
  vemra::SoundBeeper sound([] { return qint64{1}; }, &silent, [] {});
  vemra::MemorySettings settings;
  vemra::NoLinkOpener links;
  vemra::NoticeBeeper beeper(sound, notifier, clock, main, settings, links);
  beeper.beep(0, 905);
  for (auto _ : state) beeper.beep(0, 905);
  if (!sound.sync(std::chrono::seconds(10))) state.SkipWithError("the worker did not catch up");
  if (notifier.count != 1) state.SkipWithError("one notice expected");
}
BENCHMARK(BM_NoticesWithinBurst);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
