// The field rules of the entry dialog over any text typed into any box: the program
// model opens the dialog ("項目入力(&C)") on a fake clock, and the input then types into
// the time, date, name, caption and memo boxes, clicks the clear labels, "年", "月",
// "日", the date frame's OK, the slot count and the "記載" boxes, and commits or
// cancels now and then, opening the dialog again after. After every step each box
// is within its bound and the hidden date copies hold what the rules give for the
// boxes as they stand; after a commit the main window's hour cells are plain numbers
// and its minute cells have their two digits.
#include "core/cell_text.h"
#include "entry/entry_dialog.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_services.h"
#include "main_window/main_window.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vemra::fuzz {
namespace {

constexpr int kMostSteps = 48;
const QDate kFirstDay(1000, 1, 1);
const QDate kLastDay(9999, 12, 31);

constexpr std::array<const char16_t*, 4> kDateBoxes = {u"YY", u"MM", u"DD", u"Mem"};
constexpr std::array<const char16_t*, 7> kClicks = {u"YYA",     u"MMA",      u"DDA", u"OK",
                                                    u"mnua(1)", u"Command1", u"C1"};

QString two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

bool isWhole(double value, double low, double high) {
  return value >= low && value <= high && std::trunc(value) == value;
}

// The copy of a month or day box: its value with a "0" before it when 9 or less;
// today's part when the box reads as 0.
QString expectedCopy(double value, int today) {
  if (value == 0) return two(today);
  if (isWhole(value, 1, 9)) return QLatin1Char('0') + QString::number(static_cast<int>(value));
  return value <= 9 ? QLatin1Char('0') + plainNumber(value) : plainNumber(value);
}

class EntryRun {
 public:
  EntryRun(QDate date, QTime time) { fakes_.clock.set(date, time); }

  MainWindowModel& main() { return fakes_.program.main(); }
  EntryDialogModel* dialog() { return fakes_.program.dialog(); }

  void open() {
    VEMRA_FUZZ_CHECK(fakes_.program.run(u"MNUI(1)"), QStringLiteral("項目入力"));
    VEMRA_FUZZ_CHECK(dialog() != nullptr && dialog()->window().isVisible(), QString());
  }

  // The boxes a person types into: per slot the name, both captions and the four
  // time boxes; then the year, month, day and memo.
  TextBox& box(int index) {
    EntryDialogModel& d = *dialog();
    if (index < 4) return d.textBox(kDateBoxes.at(static_cast<size_t>(index)));
    EntrySlot& s = d.slot((index - 4) / 7 + 1);
    TextBox* boxes[] = {&s.name,    &s.startText, &s.startHour, &s.startMinute,
                        &s.endText, &s.endHour,   &s.endMinute};
    return *boxes[(index - 4) % 7];
  }
  static constexpr int kBoxCount = 4 + 7 * kEntrySlotCount;

  void click(QStringView control) {
    if (control == u"C1") {
      commit();
      return;
    }
    fakes_.program.runDialog(control);
    if (!dialog()) open();  // cancelled: the user opens it again
  }

  void clickLabel(int index) {
    EntrySlot& s = dialog()->slot(index / 3 + 1);
    const Label* labels[] = {&s.nameClear, &s.startClear, &s.endClear};
    fakes_.program.runDialog(labels[index % 3]->name());
  }

  // What must hold while the dialog is open.
  void checkDialog() {
    EntryDialogModel& d = *dialog();
    for (int k = 1; k <= kEntrySlotCount; ++k) {
      EntrySlot& s = d.slot(k);
      for (const TextBox* hour : {&s.startHour, &s.endHour})
        VEMRA_FUZZ_CHECK(numericValue(hour->text()) <= 24,
                         QStringLiteral("%1 holds %2").arg(hour->name(), shown(hour->text())));
      for (const TextBox* minute : {&s.startMinute, &s.endMinute})
        VEMRA_FUZZ_CHECK(numericValue(minute->text()) < 60,
                         QStringLiteral("%1 holds %2").arg(minute->name(), shown(minute->text())));
    }
    const QDate today = fakes_.clock.now().date;
    const double year = numericValue(d.textBox(u"YY").text());
    const double month = numericValue(d.textBox(u"MM").text());
    const double day = numericValue(d.textBox(u"DD").text());
    VEMRA_FUZZ_CHECK(year <= 9999, shown(d.textBox(u"YY").text()));
    VEMRA_FUZZ_CHECK(month <= 12, shown(d.textBox(u"MM").text()));
    VEMRA_FUZZ_CHECK(day <= 31, shown(d.textBox(u"DD").text()));
    const QString yearCopy = year == 0
                                 ? QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'))
                                 : plainNumber(year);
    const struct {
      const char16_t* copy;
      const char16_t* box;
      QString expected;
    } copies[] = {{u"YY1", u"YY", yearCopy},
                  {u"MM1", u"MM", expectedCopy(month, today.month())},
                  {u"DD1", u"DD", expectedCopy(day, today.day())}};
    for (const auto& c : copies)
      VEMRA_FUZZ_CHECK(d.textBox(c.copy).text() == c.expected,
                       QStringLiteral("%1 holds %2 for %3, expected %4")
                           .arg(QString::fromUtf16(c.copy), shown(d.textBox(c.copy).text()),
                                shown(d.textBox(c.box).text()), shown(c.expected)));
  }

 private:
  void commit() {
    EntryDialogModel& d = *dialog();
    struct Time {
      QString hour;
      QString minute;
    };
    std::array<Time, 2 * kEntrySlotCount> typed;
    for (int k = 1; k <= kEntrySlotCount; ++k) {
      typed.at(static_cast<size_t>(2 * k - 2)) = {d.slot(k).startHour.text(),
                                                  d.slot(k).startMinute.text()};
      typed.at(static_cast<size_t>(2 * k - 1)) = {d.slot(k).endHour.text(),
                                                  d.slot(k).endMinute.text()};
    }
    const QString year = d.textBox(u"YY").text();
    const QString copies[] = {d.textBox(u"YY1").text(), d.textBox(u"MM1").text(),
                              d.textBox(u"DD1").text()};
    VEMRA_FUZZ_CHECK(fakes_.program.runDialog(u"C1") && dialog() == nullptr,
                     QStringLiteral("C1 closes"));

    MainWindowModel& m = main();
    for (int k = 1; k <= kSlotCount; ++k) {
      SlotControls& s = m.slot(k);
      const Label* hours[] = {&s.startHour, &s.endHour};
      const Label* minutes[] = {&s.startMinute, &s.endMinute};
      for (int i = 0; i < 2; ++i) {
        const Time& t = typed.at(static_cast<size_t>(2 * k - 2 + i));
        const QString& hour = hours[i]->caption();
        const QString where = QStringLiteral("slot %1 row %2, typed %3 %4: ")
                                  .arg(k)
                                  .arg(i)
                                  .arg(shown(t.hour), shown(t.minute));
        VEMRA_FUZZ_CHECK(
            hour == plainNumber(numericValue(hour)) && numericValue(hour) == numericValue(t.hour),
            where + shown(hour));
        const QString& minute = minutes[i]->caption();
        const double value = numericValue(t.minute);
        QString expected;
        if (value == 0)
          expected = QStringLiteral("00");
        else if (isWhole(value, 1, 59))
          expected = two(static_cast<int>(value));
        else
          expected = value <= 9 ? QLatin1Char('0') + plainNumber(value) : plainNumber(value);
        VEMRA_FUZZ_CHECK(minute == expected,
                         where + shown(minute) + QStringLiteral(" expected ") + shown(expected));
      }
    }
    VEMRA_FUZZ_CHECK(m.label(u"FYY").caption() == copies[0] &&
                         m.label(u"FMM").caption() == copies[1] &&
                         m.label(u"FDD").caption() == copies[2],
                     shown(m.label(u"FYY").caption()));
    const QString key = numericValue(year) > 0
                            ? year + copies[1] + copies[2]
                            : fakes_.clock.now().date.toString(QStringLiteral("yyyyMMdd"));
    VEMRA_FUZZ_CHECK(m.label(u"DD2").caption() == key, shown(m.label(u"DD2").caption()));
    open();  // and the next entry
  }

  FakeProgram fakes_;
};

}  // namespace
}  // namespace vemra::fuzz

// The input: 4 bytes of the date, a few main window cells (position, text) the
// dialog opens with, then one step a byte with what the step needs after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vemra;
  fuzz::FuzzInput input(data, size);
  const int days = input.number(0, static_cast<int>(fuzz::kFirstDay.daysTo(fuzz::kLastDay)));
  fuzz::EntryRun run(fuzz::kFirstDay.addDays(days), QTime(12, 0));
  for (int cells = input.byte() % 8; cells > 0 && !input.empty(); --cells) {
    const int pos = input.number(0, kCellCount - 1);
    run.main().cell(pos).setCaption(input.text(16));
  }
  run.open();
  run.checkDialog();
  for (int step = 0; step < fuzz::kMostSteps && !input.empty(); ++step) {
    const uint8_t way = input.byte();
    switch (way % 5) {
      case 0:
      case 1: {
        TextBox& box = run.box(input.number(0, fuzz::EntryRun::kBoxCount - 1));
        box.setText(input.text(24));
        break;
      }
      case 2:
        run.clickLabel(input.number(0, 3 * kEntrySlotCount - 1));
        break;
      case 3:
        run.click(fuzz::kClicks.at(static_cast<size_t>(input.number(0, fuzz::kClicks.size() - 1))));
        break;
      default: {
        const int which = input.number(0, 2 * kEntrySlotCount + kEntrySlotCount - 1);
        if (which < 2 * kEntrySlotCount)
          run.dialog()->check(which).setValue(run.dialog()->check(which).isOn() ? 0 : 1);
        else
          run.dialog()->slotCount().select(which - 2 * kEntrySlotCount);
        break;
      }
    }
    run.checkDialog();
  }
  return 0;
}
