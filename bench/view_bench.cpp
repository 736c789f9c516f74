// What drawing the main window costs: fitting a countdown's caption (once for its
// kind, then placing each second's text, at the pixel ratios of common screens), a
// push after a change, a second's repaint of a shown countdown, a push when nothing
// changed, and a whole tick that changes nothing (the usual case between seconds).
// The repaint draws at the scale the run has: run it again with QT_SCALE_FACTOR=1.25.
#include "app/view/application.h"
#include "app/view/look.h"
#include "core/view/caption_label.h"
#include "core/view/fitted_text.h"
#include "main_window/main_window.h"
#include "main_window/view/main_window_view.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/link_opener.h"
#include "platform/notifier.h"
#include "platform/posix_file_layer.h"
#include "platform/prompter.h"
#include "platform/settings.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct StillClock final : vemra::Clock {
  vemra::Moment now() const override { return {QDate(2024, 3, 6), QTime(9, 4, 59)}; }
};
// A clock one second further on at every reading: each tick is a second boundary.
struct SteppingClock final : vemra::Clock {
  vemra::Moment now() const override {
    now_.time = now_.time.addSecs(1);
    return now_;
  }
  mutable vemra::Moment now_{QDate(2024, 3, 6), QTime(8, 0, 0)};
};
struct QuietBeeper final : vemra::Beeper {
  void beep(int, double) override {}
};
struct NoNotices final : vemra::Notifier {
  void notify(const vemra::TimeReached&) override {}
};
struct NoBoxes final : vemra::Prompter {
  vemra::Answer message(const vemra::MessageBox&) override { return vemra::Answer::Cancel; }
  std::optional<QString> input(const QString&, const QString&) override { return std::nullopt; }
};
struct IdleTimer final : vemra::Timer {
  void onTimeout(std::function<void()>) override {}
  void start(std::chrono::milliseconds, Precision) override {}
  void stop() override {}
};

// The main window's view alone, every slot frame shown.
struct View {
  vemra::MainWindowModel model;
  vemra::MainWindowView view{model};
  View() {
    model.window().setOuterHeight(8000);
    model.label(u"TAK").setVisible(false);
    for (const char16_t* name : {u"Fr1", u"La1(1)"}) model.label(name).setVisible(true);
    view.push();
  }
  vemra::CaptionLabel* label(const char* name) {
    return view.widget()->findChild<vemra::CaptionLabel*>(QString::fromLatin1(name));
  }
};

const QString kCountdowns[] = {QStringLiteral("25:10:00"), QStringLiteral("25:09:59")};

void BM_FitCountdown(benchmark::State& state) {
  View v;
  vemra::CaptionLabel* label = v.label("La1(1)");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vemra::fitText(kCountdowns[i++ & 1], label->font(), label->size(),
                                            vemra::TextAlign::Centre, 1.0));
  }
}
BENCHMARK(BM_FitCountdown);

// The countdown's next second, with the font its kind needs already found; the
// argument is the pixel ratio in hundredths.
void BM_PlaceCountdown(benchmark::State& state) {
  View v;
  vemra::CaptionLabel* label = v.label("La1(1)");
  vemra::TextFitter fitter;
  const qreal ratio = static_cast<qreal>(state.range(0)) / 100;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fitter.fit(kCountdowns[i++ & 1], label->font(), label->size(),
                                        vemra::TextAlign::Centre, ratio));
  }
}
BENCHMARK(BM_PlaceCountdown)->Arg(100)->Arg(125)->Arg(150)->Arg(200);

// The push after a countdown changed; the label draws itself later, on the event
// loop (placing its caption, as measured above).
void BM_PushCountdownChange(benchmark::State& state) {
  View v;
  vemra::Label& countdown = v.model.label(u"La1(1)");
  int i = 0;
  for (auto _ : state) {
    countdown.setCaption(kCountdowns[i++ & 1]);
    v.view.push();
  }
}
BENCHMARK(BM_PushCountdownChange);

// The area a widget's paints covered, in device-independent pixels.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
  double area = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
        area += static_cast<double>(r.width()) * r.height();
    return false;
  }
};

// A shown countdown's next second (its last digit), pushed and painted (the label and
// the frame behind it), with the area the label repainted and the window's pixel ratio
// as counters.
void BM_RepaintCountdownSecond(benchmark::State& state) {
  const QString seconds[] = {QStringLiteral("0:56:59"), QStringLiteral("0:56:58")};
  View v;
  v.view.widget()->show();
  QCoreApplication::processEvents();
  vemra::Label& countdown = v.model.label(u"La1(1)");
  PaintedArea painted(v.label("La1(1)"));
  int i = 0;
  for (auto _ : state) {
    countdown.setCaption(seconds[i++ & 1]);
    v.view.push();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  state.counters["painted_px"] =
      benchmark::Counter(painted.area, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = v.view.widget()->devicePixelRatioF();
}
BENCHMARK(BM_RepaintCountdownSecond);

void BM_PushNothingChanged(benchmark::State& state) {
  View v;
  for (auto _ : state) v.view.push();
}
BENCHMARK(BM_PushNothingChanged);

// The whole program over quiet services and the given clock; the timer never fires,
// each tick is run by hand as the shell's scheduler would.
struct Program {
  explicit Program(vemra::Clock& c) : clock(c) {}
  void runTicks(benchmark::State& state) {
    app.start();
    for (int i = 0; i < 4; ++i) app.tick();
    for (auto _ : state) app.tick();
  }
  vemra::Clock& clock;
  NoBoxes prompter;
  QuietBeeper beeper;
  NoNotices notifier;
  vemra::MemorySettings settings;
  IdleTimer timer;
  QTemporaryDir dir;
  vemra::PosixFileLayer files{dir.path()};
  vemra::NoLinkOpener links;
  vemra::Application app{vemra::Services{clock, prompter, beeper, notifier, files, settings, links},
                         timer};
};

// A tick at a clock that stands still, and its push.
void BM_TickNothingChanged(benchmark::State& state) {
  StillClock clock;
  Program(clock).runTicks(state);
}
BENCHMARK(BM_TickNothingChanged);

// A tick at a second boundary with a full five-slot day for today: every clock label
// and all ten countdowns are rewritten, and the push hands them to their widgets
// (which paint later, on the event loop).
void BM_TickAtSecondBoundary(benchmark::State& state) {
  SteppingClock clock;
  Program program(clock);
  vemra::MainWindowModel& m = program.app.program().main();
  m.label(u"P5").setCaption(QStringLiteral("True"));
  m.label(u"DD2").setCaption(QStringLiteral("20240306"));
  for (int n = 1; n <= vemra::kSlotCount; ++n) {
    vemra::SlotControls& slot = m.slot(n);
    slot.startHour.setCaption(QString::number(12 + n));
    slot.startMinute.setCaption(QStringLiteral("00"));
    slot.endHour.setCaption(QString::number(12 + n));
    slot.endMinute.setCaption(QStringLiteral("30"));
  }
  program.runTicks(state);
}
BENCHMARK(BM_TickAtSecondBoundary);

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
