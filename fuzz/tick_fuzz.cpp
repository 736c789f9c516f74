// The tick over any record's cells at any date and time of day: the first 660 bytes
// are a record put into the main window's cells, the next 8 the clock's date and time,
// then one step of the clock a byte (10 ms, a second, across midnight, a jump) with a
// tick after each. After every tick each countdown is "h:mm:ss" (a minus before it
// when the time has passed) and tells the seconds left, the flags and switches agree,
// the window has one of its heights, the clock labels have their fixed forms, and the
// beeper is called exactly once for each time at zero, only in a second 00, and once
// more for the first time whose zero second no tick saw (a late alert, see below).
#include "core/cell_text.h"
#include "core/record_codec.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_services.h"
#include "main_window/main_window.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vemra::fuzz {
namespace {

// The steps after the first tick; input bytes left over once they are done are ignored.
constexpr int kMostSteps = 12;
constexpr int kDayMs = 24 * 3600 * 1000;
// The first four-digit year, so that "yyyyMMdd" has eight digits from the first day to the last.
const QDate kFirstDay(1000, 1, 1);
const QDate kLastDay(9998, 12, 31);  // a day later is still a four-digit year

// Both tables start at Monday, because they are indexed by Qt's day of the week (1 to 7) less one.
constexpr std::array<const char16_t*, 7> kEnglish = {
    u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"};
constexpr std::array<const char16_t*, 7> kJapanese = {u"月曜日", u"火曜日", u"水曜日", u"木曜日",
                                                      u"金曜日", u"土曜日", u"日曜日"};

QString two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// The seconds left until a time, for cells whose values are small enough to be
// reckoned here exactly; nothing for larger ones.
std::optional<qint64> expectedLeft(const Label& hour, const Label& minute, QTime now) {
  const double h = numericValue(hour.caption());
  const double m = numericValue(minute.caption());
  // Within this bound the products below stay far inside 64 bits: 1e9 hours are 3.6e12 seconds.
  // Beyond it only the countdown's form is checked, not its value.
  if (std::fabs(h) > 1e9 || std::fabs(m) > 1e9) return std::nullopt;
  // The difference is cut toward zero, not the cell: 9.5 at ten o'clock gives -0.5 and so 0 hours,
  // where cutting the cell first would give -1. Hours and minutes are cut apart and may differ in
  // sign: 9 and 5 at 08:50:30 give 3600 - 2700 - 30 = 870 seconds.
  const auto hours = static_cast<qint64>(std::trunc(h - now.hour()));
  const auto minutes = static_cast<qint64>(std::trunc(m - now.minute()));
  return hours * 3600 + minutes * 60 - now.second();
}

// The seconds a countdown of the checked form tells.
qint64 countdownSeconds(const QString& text) {
  const bool passed = text.startsWith(u'-');
  const QStringList parts = text.mid(passed ? 1 : 0).split(u':');
  const qint64 magnitude =
      parts.at(0).toLongLong() * 3600 + parts.at(1).toLongLong() * 60 + parts.at(2).toLongLong();
  return passed ? -magnitude : magnitude;
}

QString expectedCountdown(qint64 left) {
  // The sign is taken off first, since division and remainder of a negative number would put a
  // minus into each part. So -75 becomes "-0:01:15". Hours are neither padded nor capped: 90061
  // becomes "25:01:01".
  const qint64 magnitude = left < 0 ? -left : left;
  return (left < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 3600) + u':' +
         two(static_cast<int>(magnitude / 60 % 60)) + u':' + two(static_cast<int>(magnitude % 60));
}

class TickRun {
 public:
  // Only sets the scene: the labels that check() reads follow the clock and the cells once tick()
  // has run.
  TickRun(const ScheduleRecord& record, QDate date, QTime time) {
    fakes_.clock.set(date, time);
    for (int pos = 0; pos < kCellCount; ++pos) main().cell(pos).setCaption(record.shownCell(pos));
  }

  test::FakeClock& clock() { return fakes_.clock; }
  MainWindowModel& main() { return fakes_.program.main(); }

  void tick() {
    for (int i = 0; i < kTimes; ++i)
      aheadBefore_.at(static_cast<size_t>(i)) = numericValue(flagOf(i).caption()) != 0;
    fakes_.beeper.calls.clear();
    fakes_.program.tick();
    check();
    previous_ = fakes_.clock.now();
  }

 private:
  static constexpr int kTimes = 2 * kSlotCount;
  static constexpr qint64 kLateLimitMs = 15 * 60 * 1000;

  Label& flagOf(int index) {
    SlotControls& s = main().slot(index / 2 + 1);
    return index % 2 == 0 ? s.startFlag : s.endFlag;
  }
  Label& timeNumberOf(int index) {
    SlotControls& s = main().slot(index / 2 + 1);
    return index % 2 == 0 ? s.startTimeNumber : s.endTimeNumber;
  }

  // A time whose alert a person gets: it has a time number (the unset times reach
  // zero at midnight), its slot is within the count shown, and the schedule is today's.
  bool isNoticed(int index) {
    MainWindowModel& m = main();
    return numericValue(timeNumberOf(index).caption()) > 0 &&
           index / 2 + 1 <= m.slotCountSelection().selected() + 1 && !m.label(u"TAK").isVisible();
  }

  // A time is told once a day: when a tick comes in its zero second, or when a later
  // tick finds its second passed unseen. The cells never change during a run, so a
  // time is known by its index.
  void tell(int index, QDate day) {
    if (day != toldDay_) told_ = {};
    toldDay_ = day;
    told_.at(static_cast<size_t>(index)) = true;
  }
  bool wasTold(int index, QDate day) const {
    return day == toldDay_ && told_.at(static_cast<size_t>(index));
  }

  // The late alert of this tick: the first time (in slot order, start before end)
  // whose zero second lay wholly between the previous tick and this one on today's
  // date, that was ahead before this tick, is noticed, was not told today, and is at
  // most 15 minutes past; -1 for none. A clock set back gives none, and the first tick
  // has nothing before it. A time more than 15 minutes past gets no sound but counts
  // as told.
  int lateAlert(const Moment& now, const std::array<qint64, kTimes>& left) {
    for (int i = 0; i < kTimes; ++i)
      if (left.at(static_cast<size_t>(i)) == 0 && isNoticed(i)) tell(i, now.date);
    if (!previous_ || now.date < previous_->date ||
        (now.date == previous_->date && now.time < previous_->time))
      return -1;
    const qint64 fromMs = now.date == previous_->date ? previous_->time.msecsSinceStartOfDay() : -1;
    const qint64 nowMs = now.time.msecsSinceStartOfDay();
    int first = -1;
    for (int i = 0; i < kTimes; ++i) {
      if (!aheadBefore_.at(static_cast<size_t>(i)) || !isNoticed(i)) continue;
      // The time's second of the day, by the countdown; a far time stays out of reach.
      const qint64 atMs =
          std::clamp<qint64>(nowMs / 1000 + left.at(static_cast<size_t>(i)), -86400, 2 * 86400) *
          1000;
      if (atMs <= fromMs || nowMs < atMs + 1000 || wasTold(i, now.date)) continue;
      tell(i, now.date);
      if (first < 0 && nowMs - atMs <= kLateLimitMs) first = i;
    }
    return first;
  }

  void check() {
    static const QRegularExpression countdownForm(
        QStringLiteral("^-?[0-9]+:[0-5][0-9]:[0-5][0-9]$"));
    const Moment now = fakes_.clock.now();
    MainWindowModel& m = main();
    const QString tim = m.label(u"TIM").caption();
    VEMRA_FUZZ_CHECK(tim == now.time.toString(QStringLiteral("HHmm")), shown(tim));
    std::array<qint64, kTimes> left{};
    int index = 0;
    for (int n = 1; n <= kSlotCount; ++n) {
      SlotControls& s = m.slot(n);
      const struct {
        Label& hour;
        Label& minute;
        Label& number;
        Label& flag;
        Label& countdown;
        CheckBox& toggle;
      } times[] = {
          {s.startHour, s.startMinute, s.startTimeNumber, s.startFlag, s.startCountdown,
           s.startSwitch},
          {s.endHour, s.endMinute, s.endTimeNumber, s.endFlag, s.endCountdown, s.endSwitch}};
      for (const auto& t : times) {
        // Built only when a check fails: most of a run's time would go into these texts.
        const auto where = [&] {
          return QStringLiteral("slot %1 time %2 (cells %3 %4) at %5: ")
              .arg(n)
              .arg(index)
              .arg(shown(t.hour.caption()), shown(t.minute.caption()),
                   now.time.toString(QStringLiteral("HH:mm:ss.zzz")));
        };
        const QString text = t.countdown.caption();
        VEMRA_FUZZ_CHECK(countdownForm.match(text).hasMatch() && text != u"-0:00:00",
                         where() + shown(text));
        if (const std::optional<qint64> expected = expectedLeft(t.hour, t.minute, now.time))
          VEMRA_FUZZ_CHECK(text == expectedCountdown(*expected),
                           where() + shown(text) + QStringLiteral(" for %1 s").arg(*expected));
        left.at(static_cast<size_t>(index)) = countdownSeconds(text);
        // Ahead while the time number is above the time, and no longer once reached.
        const bool ahead = numericValue(t.number.caption()) > numericValue(tim) &&
                           left.at(static_cast<size_t>(index)) != 0;
        VEMRA_FUZZ_CHECK(t.flag.caption() == (ahead ? u"1" : u"0"),
                         where() + shown(t.flag.caption()));
        VEMRA_FUZZ_CHECK(t.toggle.value() == (ahead ? 1 : 0),
                         where() + QStringLiteral("switch %1").arg(t.toggle.value()));
        ++index;
      }
    }

    const int late = lateAlert(now, left);
    std::array<int, kTimes> beeps{};
    for (const RecordingBeeper::Call& call : fakes_.beeper.calls) {
      VEMRA_FUZZ_CHECK(call.timeIndex >= 0 && call.timeIndex < kTimes,
                       QString::number(call.timeIndex));
      ++beeps.at(static_cast<size_t>(call.timeIndex));
      const SlotControls& s = m.slot(call.timeIndex / 2 + 1);
      const Label& number = call.timeIndex % 2 == 0 ? s.startTimeNumber : s.endTimeNumber;
      VEMRA_FUZZ_CHECK(call.timeNumber == numericValue(number.caption()),
                       QStringLiteral("beep %1 carries %2, its time number is %3")
                           .arg(call.timeIndex)
                           .arg(call.timeNumber)
                           .arg(shown(number.caption())));
    }
    // Every time at zero beeps once, whether a person hears it or not; the late alert
    // is one sound more, for its first time only.
    bool anyAtZero = false;
    for (size_t i = 0; i < beeps.size(); ++i) {
      const bool atZero = left.at(i) == 0;
      anyAtZero = anyAtZero || atZero;
      const int expected = (atZero ? 1 : 0) + (static_cast<int>(i) == late ? 1 : 0);
      VEMRA_FUZZ_CHECK(
          beeps.at(i) == expected,
          QStringLiteral("time %1: %2 beeps, at zero %3, late alert for time %4, "
                         "previous tick %5, this one %6")
              .arg(i)
              .arg(beeps.at(i))
              .arg(atZero)
              .arg(late)
              .arg(previous_ ? previous_->date.toString(Qt::ISODate) + u' ' +
                                   previous_->time.toString(QStringLiteral("HH:mm:ss.zzz"))
                             : QStringLiteral("none"),
                   now.date.toString(Qt::ISODate) + u' ' +
                       now.time.toString(QStringLiteral("HH:mm:ss.zzz"))));
    }
    VEMRA_FUZZ_CHECK(!anyAtZero || now.time.second() == 0,
                     now.time.toString(QStringLiteral("HH:mm:ss.zzz")));

    const int height = m.window().outerHeight();
    VEMRA_FUZZ_CHECK(height == 1308 || height == 3150 || height == 4350 || height == 5550 ||
                         height == 6750 || height == 8000,
                     QString::number(height));

    const QDate d = now.date;
    const QTime t = now.time;
    const auto day = static_cast<size_t>(d.dayOfWeek() - 1);
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString clockSeconds = t.toString(QStringLiteral(":mm:ss"));
    const struct {
      const char16_t* name;
      QString expected;
    } labels[] = {
        {u"LT(1)", t.toString(QStringLiteral("HH:mm:ss"))},
        {u"LT(0)",
         two(hour12) + clockSeconds + QString::fromUtf16(t.hour() < 12 ? u"(AM)" : u"(PM)")},
        {u"LD(0)",
         d.toString(QStringLiteral("yyyy/MM/dd(")) + QString::fromUtf16(kEnglish.at(day)) + u')'},
        {u"LD(1)", d.toString(QStringLiteral("yyyy年MM月dd日(")) +
                       QString::fromUtf16(kJapanese.at(day)) + u')'},
        {u"DD1", d.toString(QStringLiteral("yyyyMMdd"))},
        {u"tak1", m.label(u"FYY").caption() + u'/' + m.label(u"FMM").caption() + u'/' +
                      m.label(u"FDD").caption()},
    };
    for (const auto& l : labels)
      VEMRA_FUZZ_CHECK(m.label(l.name).caption() == l.expected,
                       QString::fromUtf16(l.name) + QStringLiteral(": ") +
                           shown(m.label(l.name).caption()) + QStringLiteral(" expected ") +
                           shown(l.expected));
    VEMRA_FUZZ_CHECK(m.label(u"TAK").isVisible() == (numericValue(m.label(u"DD2").caption()) !=
                                                     numericValue(m.label(u"DD1").caption())),
                     shown(m.label(u"DD2").caption()));
    if (m.window().isMinimised()) {
      const QString caption =
          d.toString(QStringLiteral("yyyy/MM/dd/")) + QString::number(t.hour()) + clockSeconds;
      VEMRA_FUZZ_CHECK(m.window().caption() == caption, shown(m.window().caption()));
    }
  }

  FakeProgram fakes_;
  // What the late alerts look back on: the previous tick's moment, the ahead flags
  // as they stood before this tick, and the times told on `toldDay_`.
  std::optional<Moment> previous_;
  std::array<bool, kTimes> aheadBefore_{};
  QDate toldDay_;
  std::array<bool, kTimes> told_{};
};

// Four bytes, the first one highest. An exhausted input supplies zeros, and the reference makes
// the caller's cursor move on.
quint32 word(FuzzInput& input) {
  quint32 value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | input.byte();
  return value;
}

}  // namespace
}  // namespace vemra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vemra;
  // An input shorter than a record goes wholly into the cells. Nothing is left for the rest, so
  // the date is the first day, the time midnight, and no step follows the first tick.
  const size_t recordBytes = qMin<size_t>(size, kRecordBytes);
  const ScheduleRecord record = decodeRecord(
      QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(recordBytes)));
  fuzz::FuzzInput input(data + recordBytes, size - recordBytes);
  // The + 1 makes the last day reachable, as the remainder is always below the divisor.
  const QDate date =
      fuzz::kFirstDay.addDays(fuzz::word(input) % (fuzz::kFirstDay.daysTo(fuzz::kLastDay) + 1));
  const QTime time =
      QTime::fromMSecsSinceStartOfDay(static_cast<int>(fuzz::word(input) % fuzz::kDayMs));

  fuzz::TickRun run(record, date, time);
  // A tick before any step, so that an input with no step bytes is checked too.
  run.tick();
  for (int step = 0; step < fuzz::kMostSteps && !input.empty(); ++step) {
    // The remainder by 6 picks the step; the quotient is left to vary how close to midnight a step
    // lands.
    const uint8_t way = input.byte();
    switch (way % 6) {
      case 0:
        run.clock().advance(10);
        break;
      case 1:
        run.clock().advance(1000);
        break;
      case 2: {
        // To just before midnight; the next steps cross it.
        const QTime now = run.clock().now().time;
        // Lands 10 ms before midnight for a byte of 2, 20 ms for 8, and up to 430 ms for 254.
        run.clock().advance(fuzz::kDayMs - now.msecsSinceStartOfDay() - 10 * (way / 6 + 1));
        break;
      }
      case 3:
        // Less than a day, so it passes midnight once at most.
        run.clock().advance(input.number(0, fuzz::kDayMs - 1));
        break;
      case 4:
        // The clock stays where it is, so the next tick meets the same moment with the window in
        // its other state.
        run.main().window().setMinimised(!run.main().window().isMinimised());
        break;
      default:
        // Fewer than ten ticks in a second happen too: a busy desktop delays the timer.
        run.clock().advance(input.number(0, 3000));
        break;
    }
    // Several steps can each pass midnight, so the date is held at the last day and the time of
    // day kept. Otherwise a run could leave the four-digit years that the expected labels rely on.
    if (run.clock().now().date > fuzz::kLastDay)
      run.clock().set(fuzz::kLastDay, run.clock().now().time);
    run.tick();
  }
  return 0;
}
