#pragma once

#include "app/program.h"
#include "core/cell_text.h"
#include "main_window/main_window.h"
#include "tests/support/test_services.h"

#include <QDate>
#include <QTime>

#include <vector>

// The program model with fake services, and the few steps the clock's scenarios
// take: put a day's cells in place, stand the clock somewhere, tick as Timer1 would.
namespace vemra::test {

class RunningProgram {
 public:
  TestServices fakes;
  ProgramModel program{fakes.services()};
  MainWindowModel& main = program.main();

  static QDate today() { return QDate(2024, 3, 5); }

  // Slot `n`'s four time cells, as a commit or a loaded record leaves them.
  void setTimes(int n, const char* startHour, const char* startMinute, const char* endHour,
                const char* endMinute) {
    SlotControls& s = main.slot(n);
    s.startHour.setCaption(QString::fromUtf8(startHour));
    s.startMinute.setCaption(QString::fromUtf8(startMinute));
    s.endHour.setCaption(QString::fromUtf8(endHour));
    s.endMinute.setCaption(QString::fromUtf8(endMinute));
  }
  // The slot-count cells for `count` slots (0: none true).
  void setSlotCount(int count) {
    for (int k = 1; k <= kSlotCount; ++k)
      main.label(QStringLiteral("P%1").arg(k)).setCaption(truthText(k == count));
  }
  // Date cells and date key for `date`, as the dialog writes them.
  void setDate(QDate date) {
    main.label(u"FYY").setCaption(QString::number(date.year()));
    main.label(u"FMM").setCaption(QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
    main.label(u"FDD").setCaption(QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
    main.label(u"DD2").setCaption(date.toString(u"yyyyMMdd"));
  }

  void at(QTime time) { fakes.clock.set(today(), time); }
  void at(QDate date, QTime time) { fakes.clock.set(date, time); }
  void tick() { program.tick(); }
  // Ticks every 10 ms, `count` times, the first at the clock's current time; the clock
  // stands 10 ms after the last tick.
  void tickEvery10ms(int count) {
    for (int i = 0; i < count; ++i) {
      program.tick();
      fakes.clock.advance(10);
    }
  }
  // Beep calls since the last call of this, forgetting them.
  std::vector<FakeBeeper::Call> takeBeeps() {
    std::vector<FakeBeeper::Call> calls;
    calls.swap(fakes.beeper.calls);
    return calls;
  }

  const Label& label(QStringView name) const { return main.label(name); }
};

// The seven labels of a row, by role.
inline std::vector<const Label*> startRow(SlotControls& s) {
  return {&s.startTitle,      &s.startHour,    &s.startHourUnit, &s.startMinute,
          &s.startMinuteUnit, &s.startCaption, &s.startCountdown};
}
inline std::vector<const Label*> endRow(SlotControls& s) {
  return {&s.endTitle,      &s.endHour,    &s.endHourUnit, &s.endMinute,
          &s.endMinuteUnit, &s.endCaption, &s.endCountdown};
}
inline bool allVisible(const std::vector<const Label*>& row) {
  for (const Label* l : row)
    if (!l->isVisible()) return false;
  return true;
}
inline bool noneVisible(const std::vector<const Label*>& row) {
  for (const Label* l : row)
    if (l->isVisible()) return false;
  return true;
}

}  // namespace vemra::test
