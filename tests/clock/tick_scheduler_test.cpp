#include "clock/tick_scheduler.h"

#include "clock/clock_texts.h"
#include "tests/support/fake_timer.h"
#include "tests/support/running_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace vemra {
namespace {

using namespace std::chrono_literals;
using test::RunningProgram;

// What a view shows: every label's, menu item's and the window's state as last pushed.
struct Shown {
  std::vector<LabelState> labels;
  std::vector<MenuItemState> menu;
  WindowState window;

  static Shown of(MainWindowModel& main) {
    Shown s;
    for (const Label& l : main.labels())
      s.labels.push_back({l.caption(), l.isVisible(), l.rect(), l.foreground(), l.background()});
    for (const MenuItem& m : main.menuItems()) s.menu.push_back({m.isVisible(), m.isChecked()});
    const Window& w = main.window();
    s.window = {w.caption(), w.isVisible(), w.outerHeight(), w.isMinimised(), w.background()};
    return s;
  }
  bool operator==(const Shown& o) const {
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i].differences(o.labels[i])) return false;
    for (size_t i = 0; i < menu.size(); ++i)
      if (menu[i].differences(o.menu[i])) return false;
    return window.differences(o.window) == 0;
  }
};

// The shell over a program model: a scheduled tick pushes to a pretend view.
class ScheduledProgram : public RunningProgram {
 public:
  test::FakeTimer timer;
  Shown shown;
  int ticks = 0;
  TickScheduler scheduler{timer, fakes.clock, [this] {
                            program.tick();
                            ++ticks;
                            const bool leftWork = program.leftWorkForNextTick();
                            shown = Shown::of(main);
                            main.markPushed();
                            return leftWork;
                          }};
};

// One millisecond of the world at a time: the scheduled program beside a reference
// that ticks every 10 ms, both given the same actions at the same moments. What the
// scheduled program shows at any moment between two of the reference's ticks must be
// what the reference showed at its last tick, at the tick before, or shows at its
// next: no value lags by more than one tick, and a tick run early (after an action,
// or just after a second's start) is a timer firing early.
class SideBySide : public ::testing::Test {
 protected:
  ScheduledProgram scheduled;
  RunningProgram reference;
  qint64 now = 0;  // ms since the start; the reference ticks at every multiple of 10
  std::optional<qint64> deadline;
  std::vector<Shown> referenceTicks;              // the reference's display after each tick
  std::vector<std::pair<qint64, Shown>> waiting;  // scheduled displays since its last tick

  void startAt(QTime time) {
    scheduled.at(time);
    reference.at(time);
    scheduled.scheduler.start();
    armFromTimer();
  }
  void armFromTimer() {
    deadline.reset();
    if (scheduled.timer.armed()) deadline = now + scheduled.timer.delay()->count();
  }
  // The same action on both, then the shell's tick at once.
  void act(const std::function<void(RunningProgram&)>& action) {
    action(scheduled);
    action(reference);
    scheduled.scheduler.tickNow();
    armFromTimer();
  }
  void run(qint64 ms, const std::function<void()>& eachMs = {}) {
    for (qint64 end = now + ms; now < end;) {
      ++now;
      scheduled.fakes.clock.advance(1);
      reference.fakes.clock.advance(1);
      if (deadline && now >= *deadline) {
        ASSERT_EQ(now, *deadline);
        scheduled.timer.fire();
        armFromTimer();
      }
      if (now % 10 == 0) {
        reference.tick();
        referenceTicks.push_back(Shown::of(reference.main));
        checkWaiting();
      }
      if (scheduled.ticks > 0) waiting.emplace_back(now, scheduled.shown);
      if (eachMs) eachMs();
    }
  }
  void checkWaiting() {
    const size_t n = referenceTicks.size();
    if (n >= 3) {
      for (const auto& [at, shown] : waiting) {
        const bool ok = shown == referenceTicks[n - 3] || shown == referenceTicks[n - 2] ||
                        shown == referenceTicks[n - 1];
        EXPECT_TRUE(ok) << "lags at " << at << " ms";
      }
    }
    waiting.clear();
  }
};

void dayOfThreeSlots(RunningProgram& p) {
  p.setSlotCount(3);
  p.setDate(RunningProgram::today());
  p.setTimes(1, "9", "05", "9", "06");
  p.setTimes(2, "9", "06", "12", "00");
  p.setTimes(3, "13", "00", "17", "30");
  p.main.slot(1).frame.setCaption(QStringLiteral("朝会"));
}

TEST_F(SideBySide, NoValueLagsBehindATenMillisecondTickByMoreThanOneTick) {
  startAt(QTime(9, 4, 57, 437));
  run(250);
  act(dayOfThreeSlots);
  run(1003);
  act([](RunningProgram& p) { p.program.run(u"MNUE(1)"); });
  run(500);
  act([](RunningProgram& p) { p.main.window().setMinimised(true); });
  run(1200);  // through 9:05:00, slot 1's start
  act([](RunningProgram& p) { p.main.window().setMinimised(false); });
  run(1500);
  act([](RunningProgram& p) { p.program.run(u"MNUFC(1)"); });
  run(300);
  EXPECT_EQ(scheduled.shown.window.caption, "2024/03/05/9:05:00");
  EXPECT_EQ(scheduled.label(u"La11").foreground(), rgb(0xFF0000));
}

TEST_F(SideBySide, EverySecondShowsItsOwnTimeAndTheTimerRestsBetween) {
  startAt(QTime(9, 4, 58, 437));
  act(dayOfThreeSlots);
  int ticksAtSecondStart = 0;
  int startBeeps = 0;
  run(4000, [&] {
    const QTime t = scheduled.fakes.clock.now().time;
    if (t.msec() == 0) ticksAtSecondStart = scheduled.ticks;
    // From the quiet tick just after its start on, a second shows its own time.
    if (t.msec() >= TickScheduler::kPastSecond.count()) {
      ASSERT_EQ(scheduled.label(u"LT(1)").caption(), twentyFourHourTime(t));
    }
    for (const auto& call : scheduled.takeBeeps()) {
      EXPECT_EQ(t.toString(u"hh:mm:ss"), "09:05:00");
      EXPECT_EQ(call.timeIndex, 0);
      ++startBeeps;
    }
    if (t.msec() == 999 && t >= QTime(9, 4, 59)) {
      // A quiet second takes the one tick that draws its time; the second of slot 1's
      // start takes two more: its flag changes, then the ended mark follows the flag.
      if (t.second() == 0)
        EXPECT_LE(scheduled.ticks - ticksAtSecondStart, 3);
      else
        EXPECT_EQ(scheduled.ticks - ticksAtSecondStart, 1) << t.second();
      EXPECT_TRUE(scheduled.timer.armed());
    }
  });
  EXPECT_EQ(scheduled.timer.precision(), Timer::Precision::Precise);
  // Fewer ticks in the second at zero, fewer beep calls: one burst all the same.
  EXPECT_GE(startBeeps, 1);
  EXPECT_LE(startBeeps, 3);
}

// Situations for the shell's ticks: each starts at a moment, may act once, and runs
// on; throughout, the scheduled program must show what a 10 ms tick shows (to within
// a tick), each second its own time, and beep in the seconds the reference beeps in,
// for the same times; and once it is over, each second at rest takes one tick.
struct Situation {
  const char* name;
  QDate date;
  QTime start;
  std::function<void(RunningProgram&)> before;  // the state before the first tick
  qint64 actAfter;                              // ms; negative for no action
  std::function<void(RunningProgram&)> action;
  qint64 runFor;  // ms in all
};

void dayOfFiveSlots(RunningProgram& p) {
  p.setSlotCount(5);
  p.setDate(RunningProgram::today());
  p.setTimes(1, "9", "05", "9", "30");
  p.setTimes(2, "10", "00", "10", "30");
  p.setTimes(3, "11", "00", "12", "00");
  p.setTimes(4, "13", "00", "14", "00");
  p.setTimes(5, "15", "00", "17", "30");
}

const Situation kSituations[] = {
    {"PlainSeconds", RunningProgram::today(), QTime(9, 0, 0, 437), dayOfFiveSlots, -1, {}, 3300},
    {"ATimeReached", RunningProgram::today(), QTime(9, 4, 58, 437), dayOfFiveSlots, -1, {}, 3300},
    {"TwoTimesReachedInOneSecond",
     RunningProgram::today(),
     QTime(9, 29, 58, 901),
     [](RunningProgram& p) {
       dayOfFiveSlots(p);
       p.setTimes(2, "9", "30", "10", "30");
     },
     -1,
     {},
     3300},
    // A commit leaves the flags of a slot whose times have passed at "1": the tick
    // turns them to "0", and the ended mark follows a tick later.
    {"AFlagFlipping", RunningProgram::today(), QTime(9, 40, 0, 437), dayOfFiveSlots, 1250,
     [](RunningProgram& p) {
       p.main.slot(1).startFlag.setCaption(QStringLiteral("1"));
       p.main.slot(1).endFlag.setCaption(QStringLiteral("1"));
       p.main.slot(2).startFlag.setCaption(QStringLiteral("1"));
     },
     3300},
    {"ASlotCountCellChanging", RunningProgram::today(), QTime(9, 0, 0, 437), dayOfFiveSlots, 1250,
     [](RunningProgram& p) { p.setSlotCount(3); }, 3300},
    // Two true slot-count cells: the selection is made twice on every tick.
    {"TwoTrueSlotCountCells", RunningProgram::today(), QTime(9, 0, 0, 437), dayOfFiveSlots, 1250,
     [](RunningProgram& p) { p.main.label(u"P2").setCaption(QStringLiteral("True")); }, 3300},
    // Loaded in the second of a time it holds.
    {"ARecordLoaded",
     RunningProgram::today(),
     QTime(9, 4, 59, 995),
     {},
     305,
     [](RunningProgram& p) {
       dayOfFiveSlots(p);
       p.setTimes(3, "9", "05", "9", "10");
       p.main.slot(1).frame.setCaption(QStringLiteral("朝会"));
     },
     3300},
    {"ARecordOfAnotherDayLoaded",
     RunningProgram::today(),
     QTime(9, 0, 0, 437),
     {},
     600,
     [](RunningProgram& p) {
       dayOfFiveSlots(p);
       p.setDate(RunningProgram::today().addDays(1));
     },
     3300},
    // The date changes, the warning panel comes up, and unset times beep at 0:00.
    {"Midnight", RunningProgram::today(), QTime(23, 59, 58, 437), dayOfThreeSlots, -1, {}, 3300},
    {"AMinimisedWindow", RunningProgram::today(), QTime(9, 4, 58, 437), dayOfFiveSlots, 300,
     [](RunningProgram& p) { p.main.window().setMinimised(true); }, 3300},
};

void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

class Situations : public SideBySide, public ::testing::WithParamInterface<Situation> {};

TEST_P(Situations, ShowWhatATenMillisecondTickShowsAndRestOneTickASecond) {
  const Situation& s = GetParam();
  if (s.before) {
    s.before(scheduled);
    s.before(reference);
  }
  scheduled.at(s.date, s.start);
  reference.at(s.date, s.start);
  scheduled.scheduler.start();
  armFromTimer();
  // The (second, time index) pairs of each program's beep calls.
  std::set<std::pair<QString, int>> scheduledBeeps, referenceBeeps;
  const auto each = [&] {
    const QTime t = scheduled.fakes.clock.now().time;
    const QString second = t.toString(u"hh:mm:ss");
    for (const auto& call : scheduled.takeBeeps()) scheduledBeeps.insert({second, call.timeIndex});
    for (const auto& call : reference.takeBeeps()) referenceBeeps.insert({second, call.timeIndex});
    if (scheduled.ticks > 0 && t.msec() >= TickScheduler::kPastSecond.count()) {
      ASSERT_EQ(scheduled.label(u"LT(1)").caption(), twentyFourHourTime(t)) << s.name;
    }
  };
  if (s.actAfter >= 0) {
    run(s.actAfter, each);
    act(s.action);
    each();
  }
  run(s.runFor - std::max<qint64>(s.actAfter, 0), each);
  EXPECT_EQ(scheduledBeeps, referenceBeeps);
  EXPECT_TRUE(Shown::of(scheduled.main) == Shown::of(reference.main));
  const int ticks = scheduled.ticks;
  run(3000, each);
  EXPECT_EQ(scheduled.ticks - ticks, 3);
}

INSTANTIATE_TEST_SUITE_P(TickScheduler, Situations, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& param) {
                           return std::string(param.param.name);
                         });

// What the scheduler's rule rests on: the captions a tick writes from the clock alone
// are no input to a tick. Garbage in them beforehand changes nothing a tick leaves,
// nor its beeps, in a quiet second, a second at zero and across midnight.
TEST(TickScheduler, TheTextsWrittenFromTheClockAloneAreNoInputOfATick) {
  const QTime kMoments[] = {QTime(9, 4, 59, 500), QTime(9, 5, 0, 500), QTime(23, 59, 59, 995)};
  for (const QTime& moment : kMoments) {
    SCOPED_TRACE(moment.toString(u"hh:mm:ss.zzz").toStdString());
    RunningProgram plain, garbled;
    for (RunningProgram* p : {&plain, &garbled}) {
      dayOfThreeSlots(*p);
      p->main.window().setMinimised(true);
      p->at(moment);
      p->tickEvery10ms(2);
    }
    const QString garbage = QStringLiteral("99:99:99 ×");
    for (const char16_t* name : {u"LT(0)", u"LT(1)", u"LD(0)", u"LD(1)"})
      garbled.main.label(name).setCaption(garbage);
    for (int n = 1; n <= kSlotCount; ++n) {
      garbled.main.slot(n).startCountdown.setCaption(garbage);
      garbled.main.slot(n).endCountdown.setCaption(garbage);
    }
    garbled.main.window().setCaption(garbage);
    plain.takeBeeps();
    garbled.takeBeeps();
    plain.tickEvery10ms(1);
    garbled.tickEvery10ms(1);
    EXPECT_TRUE(Shown::of(plain.main) == Shown::of(garbled.main));
    const auto beeps = [](RunningProgram& p) {
      std::vector<int> times;
      for (const auto& call : p.takeBeeps()) times.push_back(call.timeIndex);
      return times;
    };
    EXPECT_EQ(beeps(plain), beeps(garbled));
  }
}

TEST(TickScheduler, TicksTenMillisecondsAfterStartUpThenWaitsForTheNextSecond) {
  ScheduledProgram p;
  p.at(QTime(9, 0, 0, 437));
  p.scheduler.start();
  EXPECT_EQ(p.timer.delay(), 10ms);
  EXPECT_EQ(p.ticks, 0);
  p.fakes.clock.advance(10);
  p.timer.fire();  // the first tick changes flags, rows and clock labels
  EXPECT_EQ(p.timer.delay(), 10ms);
  p.fakes.clock.advance(10);
  p.timer.fire();  // the ended marks follow the flags
  EXPECT_EQ(p.timer.delay(), 10ms);
  p.fakes.clock.advance(10);
  p.timer.fire();  // nothing left to change
  EXPECT_EQ(p.ticks, 3);
  EXPECT_EQ(p.timer.delay(), 1000ms - 467ms + TickScheduler::kPastSecond);
  EXPECT_EQ(p.timer.precision(), Timer::Precision::Precise);
}

TEST(TickScheduler, ASettledSlotCountOfTwoTrueCellsLetsTheTimerRest) {
  ScheduledProgram p;
  p.at(QTime(9, 0, 0, 100));
  p.scheduler.start();
  p.main.label(u"P1").setCaption(QStringLiteral("True"));
  p.main.label(u"P3").setCaption(QStringLiteral("True"));
  p.scheduler.tickNow();
  for (int i = 0; i < 5 && p.timer.delay() == 10ms; ++i) {
    p.fakes.clock.advance(10);
    p.timer.fire();
  }
  EXPECT_GT(p.timer.delay(), 10ms);
  EXPECT_EQ(p.main.window().outerHeight(), 5550);
}

TEST(TickScheduler, AnActionTicksAtOnceAndStopEndsTheTicks) {
  ScheduledProgram p;
  p.at(QTime(9, 0, 0, 100));
  p.scheduler.start();
  p.main.window().setMinimised(true);
  p.scheduler.tickNow();
  EXPECT_EQ(p.ticks, 1);
  EXPECT_EQ(p.shown.window.caption, "2024/03/05/9:00:00");
  EXPECT_EQ(p.timer.delay(), 10ms);
  p.scheduler.stop();
  EXPECT_FALSE(p.timer.armed());
  p.scheduler.tickNow();
  EXPECT_EQ(p.ticks, 1);
}

TEST(TickScheduler, StoppingInsideATickArmsNothing) {
  test::FakeTimer timer;
  test::FakeClock clock;
  TickScheduler* self = nullptr;
  TickScheduler scheduler(timer, clock, [&] {
    self->stop();
    return true;
  });
  self = &scheduler;
  scheduler.start();
  timer.fire();
  EXPECT_FALSE(timer.armed());
}

}  // namespace
}  // namespace vemra
