// What drawing the main window costs: fitting a countdown's caption (once for its
// kind, then placing each second's text), a push after a change, and a push when
// nothing changed (the tick's usual case, every 10 ms).
#include "app/main_window.h"
#include "app/view/application.h"
#include "app/view/caption_label.h"
#include "app/view/fitted_text.h"
#include "app/view/look.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/prompter.h"
#include "platform/timer.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct QuietBeeper final : vemra::Beeper {
  void beep(int, double) override {}
};
struct NoBoxes final : vemra::Prompter {
  vemra::Answer message(const vemra::MessageSpec&) override { return vemra::Answer::Cancel; }
  std::optional<QString> input(const QString&, const QString&) override { return std::nullopt; }
};
struct IdleTimer final : vemra::Timer {
  void onTimeout(std::function<void()>) override {}
  void start(std::chrono::milliseconds, Precision) override {}
  void stop() override {}
};

struct Program {
  vemra::SystemClock clock;
  NoBoxes prompter;
  QuietBeeper beeper;
  vemra::NoNotifier notifier;
  IdleTimer timer;
  vemra::Application app{vemra::Services{clock, prompter, beeper, notifier}, timer};
  Program() {
    app.start();
    app.program().main().window().setOuterHeight(8000);
    app.run(u"-");
  }
};

const QString kCountdowns[] = {QStringLiteral("25:10:00"), QStringLiteral("25:09:59")};

void BM_FitCountdown(benchmark::State& state) {
  Program p;
  auto* label = p.app.mainWindow()->findChild<vemra::CaptionLabel*>(QStringLiteral("La1(1)"));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vemra::fitText(kCountdowns[i++ & 1], label->font(), label->size(),
                                            vemra::TextAlign::Centre, 1.0));
  }
}
BENCHMARK(BM_FitCountdown);

// The countdown's next second, with the font its kind needs already found.
void BM_PlaceCountdown(benchmark::State& state) {
  Program p;
  auto* label = p.app.mainWindow()->findChild<vemra::CaptionLabel*>(QStringLiteral("La1(1)"));
  vemra::TextFitter fitter;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fitter.fit(kCountdowns[i++ & 1], label->font(), label->size(),
                                        vemra::TextAlign::Centre, 1.0));
  }
}
BENCHMARK(BM_PlaceCountdown);

// The push after a countdown changed; the label draws itself later, on the event
// loop (placing its caption, as measured above).
void BM_PushCountdownChange(benchmark::State& state) {
  Program p;
  vemra::Label& countdown = p.app.program().main().label(u"La1(1)");
  countdown.setVisible(true);
  p.app.program().main().label(u"TAK").setVisible(false);
  p.app.program().main().label(u"Fr1").setVisible(true);
  p.app.run(u"-");
  int i = 0;
  for (auto _ : state) {
    countdown.setCaption(kCountdowns[i++ & 1]);
    p.app.run(u"-");
  }
}
BENCHMARK(BM_PushCountdownChange);

void BM_PushNothingChanged(benchmark::State& state) {
  Program p;
  for (auto _ : state) p.app.run(u"-");
}
BENCHMARK(BM_PushNothingChanged);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  vemra::applyLook(qapp);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
