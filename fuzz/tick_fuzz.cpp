// The tick over any record's cells at any date and time of day: the first 660 bytes
// are a record put into the main window's cells, the next 8 the clock's date and time,
// then one step of the clock a byte (10 ms, a second, across midnight, a jump) with a
// tick after each. After every tick each countdown is "h:mm:ss" (a minus before it
// when the time has passed) and tells the seconds left, the flags and switches agree,
// the window has one of its heights, the clock labels have their fixed forms, and the
// beeper is called exactly for the times at zero, only in a second 00.
#include "core/cell_text.h"
#include "core/record_codec.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_services.h"
#include "main_window/main_window.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <cstdint>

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

  // The old calls are dropped first, so that check() counts the beeps of this tick alone. It reads
  // the clock again, so the clock must not move between the tick and the check.
  void tick() {
    fakes_.beeper.calls.clear();
    fakes_.program.tick();
    check();
  }

 private:
  void check() {
    // Static, so the pattern is built once for the whole run. It lets "-0:00:00" through, which is
    // why that text is refused separately below.
    static const QRegularExpression countdownForm(
        QStringLiteral("^-?[0-9]+:[0-5][0-9]:[0-5][0-9]$"));
    const Moment now = fakes_.clock.now();
    MainWindowModel& m = main();
    const QString tim = m.label(u"TIM").caption();
    VEMRA_FUZZ_CHECK(tim == now.time.toString(QStringLiteral("HHmm")), shown(tim));
    std::array<bool, 2 * kSlotCount> atZero{};
    // Runs over the times in the beeper's numbering, two a slot: the start of slot 3 is 4 and its
    // end 5.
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
        const QString where = QStringLiteral("slot %1 time %2 (cells %3 %4) at %5: ")
                                  .arg(n)
                                  .arg(index)
                                  .arg(shown(t.hour.caption()), shown(t.minute.caption()),
                                       now.time.toString(QStringLiteral("HH:mm:ss.zzz")));
        const QString text = t.countdown.caption();
        VEMRA_FUZZ_CHECK(countdownForm.match(text).hasMatch() && text != u"-0:00:00",
                         where + shown(text));
        if (const std::optional<qint64> left = expectedLeft(t.hour, t.minute, now.time))
          VEMRA_FUZZ_CHECK(text == expectedCountdown(*left),
                           where + shown(text) + QStringLiteral(" for %1 s").arg(*left));
        // Taken from the text shown, not from expectedLeft(), so that it is known for cells too
        // large to be reckoned here as well.
        atZero.at(static_cast<size_t>(index)) = text == u"0:00:00";
        // Ahead while the time number is above the time, and no longer once reached.
        const bool ahead = numericValue(t.number.caption()) > numericValue(tim) &&
                           !atZero.at(static_cast<size_t>(index));
        // Both sides are hours and minutes read as one number: a time number of 930 is ahead while
        // TIM shows "0905" (905), and no longer at "0930".
        VEMRA_FUZZ_CHECK(t.flag.caption() == (ahead ? u"1" : u"0"),
                         where + shown(t.flag.caption()));
        // The switch follows the same condition as the flag, so the two may never disagree after a
        // tick.
        VEMRA_FUZZ_CHECK(t.toggle.value() == (ahead ? 1 : 0),
                         where + QStringLiteral("switch %1").arg(t.toggle.value()));
        ++index;
      }
    }

    // Counted for each time rather than noted as a yes or no, so that a second beep in one tick
    // fails just as a missing one does.
    std::array<int, 2 * kSlotCount> beeps{};
    for (const RecordingBeeper::Call& call : fakes_.beeper.calls) {
      // Must come before the index is used: it picks the counter and the slot below.
      VEMRA_FUZZ_CHECK(call.timeIndex >= 0 && call.timeIndex < 2 * kSlotCount,
                       QString::number(call.timeIndex));
      ++beeps.at(static_cast<size_t>(call.timeIndex));
      // Undoes the numbering above: 5 / 2 + 1 is slot 3, and the odd remainder means its end time.
      const SlotControls& s = m.slot(call.timeIndex / 2 + 1);
      const Label& number = call.timeIndex % 2 == 0 ? s.startTimeNumber : s.endTimeNumber;
      // An exact comparison of doubles is right here, as both should be the value of the same
      // label text.
      VEMRA_FUZZ_CHECK(call.timeNumber == numericValue(number.caption()),
                       QStringLiteral("beep %1 carries %2, its time number is %3")
                           .arg(call.timeIndex)
                           .arg(call.timeNumber)
                           .arg(shown(number.caption())));
    }
    // Holds for each tick by itself: several ticks within the same second 00 must each beep once
    // for a time at zero.
    for (size_t i = 0; i < beeps.size(); ++i)
      VEMRA_FUZZ_CHECK(beeps.at(i) == (atZero.at(i) ? 1 : 0),
                       QStringLiteral("time %1: %2 beeps, at zero %3")
                           .arg(i)
                           .arg(beeps.at(i))
                           .arg(atZero.at(i)));
    // Hours and minutes add whole minutes to the time left, so it can be zero only when the
    // clock's seconds are 0.
    VEMRA_FUZZ_CHECK(fakes_.beeper.calls.empty() || now.time.second() == 0,
                     now.time.toString(QStringLiteral("HH:mm:ss.zzz")));

    const int height = m.window().outerHeight();
    VEMRA_FUZZ_CHECK(height == 1308 || height == 3150 || height == 4350 || height == 5550 ||
                         height == 6750 || height == 8000,
                     QString::number(height));

    const QDate d = now.date;
    const QTime t = now.time;
    const auto day = static_cast<size_t>(d.dayOfWeek() - 1);
    // Midnight and noon both read 12, and 13 reads 1: 00:05:09 is "12:05:09(AM)" and 12:05:09 is
    // "12:05:09(PM)".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString clockSeconds = t.toString(QStringLiteral(":mm:ss"));
    // The expected texts come from the clock, except that of tak1, which is joined from three
    // other labels and so is held to agree with them, whatever date they show.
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
    // Compared as numbers, not as texts: DD2 written another way but with the same value still
    // counts as the same date.
    VEMRA_FUZZ_CHECK(m.label(u"TAK").isVisible() == (numericValue(m.label(u"DD2").caption()) !=
                                                     numericValue(m.label(u"DD1").caption())),
                     shown(m.label(u"DD2").caption()));
    // The hour is not padded here, unlike in the clock labels: five past nine gives "/9:05:00"
    // after the date. A window that is not minimised has its caption left unchecked.
    if (m.window().isMinimised()) {
      const QString caption =
          d.toString(QStringLiteral("yyyy/MM/dd/")) + QString::number(t.hour()) + clockSeconds;
      VEMRA_FUZZ_CHECK(m.window().caption() == caption, shown(m.window().caption()));
    }
  }

  FakeProgram fakes_;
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
