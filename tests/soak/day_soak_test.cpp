// A working day on the whole program: the real shell, model and widgets (offscreen)
// over the fake clock and timer. The timer is fired at once and the clock moved on by
// the delay the scheduler asked for, so a day of ticks runs in seconds and every tick
// lands where the real timer would put it. A schedule file of two records is opened
// through the File menu: today's five slots, and tomorrow's, shown just before
// midnight, whose last end time is unset (time number 0).
#include "app/view/application.h"
#include "core/record.h"
#include "core/view/twips.h"
#include "store/messages.h"
#include "store/schedule_store.h"
#include "tests/support/fake_timer.h"
#include "tests/support/schedule_file.h"
#include "tests/support/test_services.h"
#include "tests/support/widget_lookup.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace vemra {
namespace {

struct SlotTimes {
  const char16_t* name;
  int startHour, startMinute;
  int endHour, endMinute;  // an end hour of -1 leaves the end time unset
};

using DaySchedule = std::array<SlotTimes, kSlotCount>;

const QDate kToday(2024, 3, 5);
const QDate kTomorrow = kToday.addDays(1);

const DaySchedule kTodaysSlots{{
    {u"朝会", 8, 30, 9, 15},
    {u"設計レビュー", 10, 0, 11, 45},
    {u"顧客打合せ", 13, 5, 14, 30},
    {u"ｺｰﾄﾞﾚﾋﾞｭｰ", 15, 0, 16, 10},
    {u"日報", 17, 20, 18, 55},
}};
const DaySchedule kTomorrowsSlots{{
    {u"朝会", 8, 30, 9, 0},
    {u"", 9, 5, 12, 0},
    {u"昼食", 12, 0, 13, 0},
    {u"移動", 13, 30, 14, 45},
    {u"出張", 15, 0, -1, 0},
}};

QString minutesText(int minutes) {
  return QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

// A record of five slots for `date`, as the entry dialog would have committed it.
ScheduleRecord dayRecord(QDate date, const DaySchedule& day) {
  ScheduleRecord r;
  for (int k = 0; k < kSlotCount; ++k)
    r.setCell(cell::kSlotCountFirst + k, k == kSlotCount - 1 ? u"True" : u"False");
  for (int k = 0; k < kSlotCount; ++k) {
    const SlotTimes& s = day.at(static_cast<size_t>(k));
    r.setCell(cell::kFlagsFirst + 2 * k, u"1");
    r.setCell(cell::kFlagsFirst + 2 * k + 1, u"1");
    r.setCell(cell::kNamesFirst + k, s.name);
    r.setCell(cell::kHoursFirst + 2 * k, QString::number(s.startHour));
    r.setCell(cell::kMinutesFirst + 2 * k, minutesText(s.startMinute));
    if (s.endHour >= 0) {
      r.setCell(cell::kHoursFirst + 2 * k + 1, QString::number(s.endHour));
      r.setCell(cell::kMinutesFirst + 2 * k + 1, minutesText(s.endMinute));
    }
  }
  r.setCell(cell::kYear, QString::number(date.year()));
  r.setCell(cell::kMonth, minutesText(date.month()));
  r.setCell(cell::kDay, minutesText(date.day()));
  r.setCell(cell::kDateKey, date.toString(u"yyyyMMdd"));
  return r;
}

// The time numbers of a schedule, in the tick's order (slot 1 start, slot 1 end, ...).
std::array<int, 2 * kSlotCount> timeNumbers(const DaySchedule& day) {
  std::array<int, 2 * kSlotCount> numbers{};
  for (size_t k = 0; k < day.size(); ++k) {
    numbers.at(2 * k) = day.at(k).startHour * 100 + day.at(k).startMinute;
    numbers.at(2 * k + 1) =
        day.at(k).endHour < 0 ? 0 : day.at(k).endHour * 100 + day.at(k).endMinute;
  }
  return numbers;
}

struct Memory {
  long residentKiB = 0;
  long long heapInUse = 0;  // bytes malloc has handed out; 0 under the sanitizers' allocator
};

Memory measureMemory() {
  Memory m;
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (statm >> pages >> resident) m.residentKiB = resident * (sysconf(_SC_PAGESIZE) / 1024);
  const struct mallinfo2 info = mallinfo2();
  m.heapInUse = static_cast<long long>(info.uordblks + info.hblkhd);
  return m;
}

// The widgets of one slot that the day's layout moves, shows and hides.
struct SlotWidgets {
  QWidget* frame = nullptr;
  std::vector<QWidget*> startRow;
  std::vector<QWidget*> endRow;
  std::vector<QWidget*> endRowUpper;  // caption, hour, minute, countdown: top 720 or 360
  QWidget* endedMark = nullptr;
};

class WorkingDay : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes.clock.set(kToday, QTime(8, 0));
    bool shown = false;
    app.start([&shown] { shown = true; });
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown; })) << "the window was not painted";
    for (int n = 1; n <= kSlotCount; ++n) {
      SlotControls& s = app.program().main().slot(n);
      SlotWidgets w;
      w.frame = find(s.frame.name());
      for (const Label* l : {&s.startTitle, &s.startHour, &s.startHourUnit, &s.startMinute,
                             &s.startMinuteUnit, &s.startCaption, &s.startCountdown})
        w.startRow.push_back(find(l->name()));
      for (const Label* l : {&s.endTitle, &s.endHour, &s.endHourUnit, &s.endMinute,
                             &s.endMinuteUnit, &s.endCaption, &s.endCountdown})
        w.endRow.push_back(find(l->name()));
      for (const Label* l : {&s.endTitle, &s.endHour, &s.endMinute, &s.endCountdown})
        w.endRowUpper.push_back(find(l->name()));
      w.endedMark = find(s.endedMark.name());
      slots_.push_back(w);
    }
  }

  QWidget* find(const QString& name) { return test::findWidget(app.mainWindow(), name); }
  QWidget* client() { return find(QStringLiteral("client")); }

  // Fires the timer until the clock reaches `until`, as the real timer would: the
  // clock moves on by the delay asked, then the shot fires. Every tick's beep calls
  // are checked against the clock; the layout is checked once a minute.
  void runUntil(QDate date, QTime until) {
    const QDateTime end(date, until);
    while (true) {
      ASSERT_TRUE(timer.armed()) << "the clock stopped at " << now().toString().toStdString();
      const int delay = static_cast<int>(timer.delay()->count());
      if (now().addMSecs(delay) > end) break;
      fakes.clock.advance(delay);
      timer.fire();
      ++ticks_;
      const std::size_t beepsBefore = seenBeeps_;
      checkBeeps();
      const QTime t = fakes.clock.now().time;
      // Once the ticks have settled, and outside a zero second (during which an end
      // time at zero shows its slot's ended mark whatever the other flag says).
      const bool settled = timer.armed() && timer.delay()->count() > 10 && t.second() > 0;
      // The view paints as the event loop would between two shots: once a minute and
      // in every zero second (painting every tick would take most of the test's time
      // and draws nothing new: the same labels with other digits).
      const bool newMinute = settled && t.minute() != lastCheckedMinute_;
      if (newMinute || seenBeeps_ != beepsBefore) QCoreApplication::processEvents();
      if (newMinute) {
        lastCheckedMinute_ = t.minute();
        checkLayout();
        if (HasFailure()) return;
      }
    }
  }

  QDateTime now() const { return QDateTime(fakes.clock.now().date, fakes.clock.now().time); }

  // Each new beep call comes in the zero second of the time it names, and that time
  // is one of the record shown.
  void checkBeeps() {
    const std::vector<test::FakeBeeper::Call>& calls = fakes.beeper.calls;
    const Moment at = fakes.clock.now();
    for (; seenBeeps_ < calls.size(); ++seenBeeps_) {
      const test::FakeBeeper::Call& c = calls[seenBeeps_];
      SCOPED_TRACE(at.time.toString(u"HH:mm:ss.zzz").toStdString());
      ASSERT_GE(c.timeIndex, 0);
      ASSERT_LT(c.timeIndex, 2 * kSlotCount);
      EXPECT_EQ(at.time.second(), 0) << "a beep outside a zero second";
      EXPECT_EQ(c.timeNumber, at.time.hour() * 100 + at.time.minute());
      EXPECT_EQ(c.timeNumber, shown_->at(static_cast<size_t>(c.timeIndex)));
      beeped_[at.date].insert(c.timeIndex);
    }
  }

  // The frames as the clock stands to the record shown: full frame while both times
  // lie ahead, each row shown while its time lies ahead, the end row moved up once the
  // start is reached, the ended mark once both are.
  void checkLayout() {
    const QTime t = fakes.clock.now().time;
    SCOPED_TRACE(t.toString(u"HH:mm:ss.zzz").toStdString());
    const int clockNumber = t.hour() * 100 + t.minute();
    QWidget* area = client();
    EXPECT_EQ(app.program().main().window().outerHeight(), 8000);
    EXPECT_EQ(area->height(), mainClientHeightPixels(8000));
    for (int k = 0; k < kSlotCount; ++k) {
      SCOPED_TRACE("slot " + std::to_string(k + 1));
      const SlotWidgets& w = slots_.at(static_cast<size_t>(k));
      const bool startAhead = shown_->at(static_cast<size_t>(2 * k)) > clockNumber;
      const bool endAhead = shown_->at(static_cast<size_t>(2 * k + 1)) > clockNumber;
      EXPECT_TRUE(w.frame->isVisibleTo(area));
      EXPECT_EQ(w.frame->height(), twipsToPixels(startAhead && endAhead ? 1212 : 850));
      for (QWidget* l : w.startRow)
        EXPECT_EQ(l->isVisibleTo(area), startAhead) << l->objectName().toStdString();
      for (QWidget* l : w.endRow)
        EXPECT_EQ(l->isVisibleTo(area), endAhead) << l->objectName().toStdString();
      for (QWidget* l : w.endRowUpper)
        EXPECT_EQ(l->y(), twipsToPixels(startAhead ? 720 : 360)) << l->objectName().toStdString();
      const Label& mark = app.program().main().slot(k + 1).endedMark;
      if (k == 0) {
        // Slot 1's mark stays shown; its caption tells the state.
        EXPECT_TRUE(w.endedMark->isVisibleTo(area));
        EXPECT_EQ(mark.caption(), startAhead ? QStringLiteral(" ")
                                  : endAhead ? QString()
                                             : QStringLiteral("終了"));
      } else {
        EXPECT_EQ(w.endedMark->isVisibleTo(area), !startAhead && !endAhead);
        EXPECT_EQ(mark.caption(), QStringLiteral("終了"));
      }
    }
    const bool today = shownDate_ == fakes.clock.now().date;
    EXPECT_EQ(find(QStringLiteral("TAK"))->isVisibleTo(area), !today);
    ++layoutChecks_;
  }

  void printMemory(const char* when, const Memory& m) {
    std::printf("[soak] memory %s: resident %ld KiB, heap in use %lld KiB\n", when, m.residentKiB,
                m.heapInUse / 1024);
    RecordProperty(std::string("resident_kib_") + when, static_cast<int>(m.residentKiB));
  }

  test::TestServices fakes;
  test::FakeTimer timer;
  Application app{fakes.services(), timer};
  std::vector<SlotWidgets> slots_;
  const std::array<int, 2 * kSlotCount>* shown_ = nullptr;
  QDate shownDate_;
  std::size_t seenBeeps_ = 0;
  std::map<QDate, std::set<int>> beeped_;
  long ticks_ = 0;
  int layoutChecks_ = 0;
  int lastCheckedMinute_ = -1;
};

TEST_F(WorkingDay, EveryTimeBeepsInItsZeroSecondAndTheFramesFollowTheDay) {
  const auto today = timeNumbers(kTodaysSlots);
  const auto tomorrow = timeNumbers(kTomorrowsSlots);
  ASSERT_TRUE(test::writeScheduleFile(
      fakes.path(QStringLiteral("DAY.DAT")),
      {dayRecord(kToday, kTodaysSlots), dayRecord(kTomorrow, kTomorrowsSlots)}));

  // The first ticks find no schedule; then the file is opened through the menu.
  timer.fire();
  fakes.clock.advance(200);
  fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle,
                             QStringLiteral("DAY.DAT"));
  app.menuAction(QStringLiteral("MNUA(0)"))->trigger();
  ASSERT_EQ(fakes.prompter.remaining(), 0u);
  ASSERT_NE(app.program().store().fileNumber(), 0);
  ASSERT_EQ(app.program().store().currentRecord(), 1);
  shown_ = &today;
  shownDate_ = kToday;

  runUntil(kToday, QTime(8, 1));
  const Memory firstMinute = measureMemory();
  ASSERT_FALSE(HasFailure());

  runUntil(kToday, QTime(12, 0));
  const Memory noon = measureMemory();
  runUntil(kToday, QTime(19, 0));
  ASSERT_FALSE(HasFailure());
  const Memory evening = measureMemory();
  EXPECT_EQ(beeped_[kToday], (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // One notice a time, in the order of the day, naming the slot and its time.
  ASSERT_EQ(fakes.notifier.notices.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const SlotTimes& s = kTodaysSlots.at(static_cast<size_t>(i / 2));
    const TimeReached& n = fakes.notifier.notices.at(static_cast<size_t>(i));
    EXPECT_EQ(n.slot, i / 2 + 1);
    EXPECT_EQ(n.isEnd, i % 2 == 1);
    EXPECT_EQ(n.slotName, QString::fromUtf16(s.name));
    const int h = i % 2 ? s.endHour : s.startHour;
    const int m = i % 2 ? s.endMinute : s.startMinute;
    EXPECT_EQ(n.timeText, QStringLiteral("%1:%2").arg(h).arg(minutesText(m)));
  }

  // Late in the evening the person shows tomorrow's schedule, and leaves the clock
  // running across midnight.
  runUntil(kToday, QTime(23, 59, 30));
  ASSERT_FALSE(HasFailure());
  app.run(u"NextRecord");
  ASSERT_EQ(app.program().store().currentRecord(), 2);
  shown_ = &tomorrow;
  shownDate_ = kTomorrow;
  lastCheckedMinute_ = -1;
  runUntil(kTomorrow, QTime(0, 30));
  ASSERT_FALSE(HasFailure());

  // At 0:00:00 only the unset end time of slot 5 is at zero: it beeps, and is told to
  // no one, though the schedule is today's and its slot within the count.
  EXPECT_EQ(beeped_[kTomorrow], (std::set<int>{9}));
  EXPECT_EQ(fakes.notifier.notices.size(), 10u);
  const Memory afterDay = measureMemory();

  const double hours = static_cast<double>(QDateTime(kToday, QTime(8, 0)).msecsTo(now())) / 3.6e6;
  std::printf(
      "[soak] simulated %.2f hours in %ld ticks, %zu beep calls, %zu notices, %d layout checks\n",
      hours, ticks_, fakes.beeper.calls.size(), fakes.notifier.notices.size(), layoutChecks_);
  printMemory("after_first_minute", firstMinute);
  printMemory("at_noon", noon);
  printMemory("at_seven_pm", evening);
  printMemory("after_day", afterDay);
  RecordProperty("beep_calls", static_cast<int>(fakes.beeper.calls.size()));
  RecordProperty("ticks", static_cast<int>(ticks_));
  // A leak of a few hundred bytes a tick would pass 64 MiB over the day; caches that
  // fill on first use are full after the first minute. Only where malloc can tell.
  if (firstMinute.heapInUse > 0) {
    EXPECT_LT(afterDay.heapInUse - firstMinute.heapInUse, 64LL << 20);
  }
}

}  // namespace
}  // namespace vemra
