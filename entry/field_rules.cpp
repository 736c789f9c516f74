#include "entry/field_rules.h"

#include "core/cell_text.h"
#include "entry/entry_dialog.h"
#include "entry/number_forms.h"
#include "entry/today.h"

namespace vemra {
namespace {

// Hours up to 24 pass (24 is a time never reached during the day); minutes below 60.
// Only the upper bound is held: letters, negative numbers and fractions stay.
constexpr double kLastHour = 24;
constexpr double kMinuteLimit = 60;

// The year is held to what its cell and the date key can carry: four digits. A
// two-digit year is kept as typed, without a century.
constexpr double kLastYear = 9999;
constexpr double kLastMonth = 12;
constexpr double kLastDay = 31;

// What a cleared time box and the clear labels leave: one space.
QString blank() { return QStringLiteral(" "); }

void holdHour(TextBox& box) {
  if (numericValue(box.text()) > kLastHour) box.setText(blank());
}

void holdMinute(TextBox& box) {
  if (numericValue(box.text()) >= kMinuteLimit) box.setText(blank());
}

// The month and day rules: a value above the bound empties the box; the copy gets
// the value with its leading "0", or today's part when the box reads as 0.
void holdDatePart(TextBox& box, TextBox& copy, double last, const QString& today) {
  const double value = numericValue(box.text());
  if (value > last)
    box.setText(QString());
  else
    copy.setText(zeroLed(value));
  if (numericValue(box.text()) == 0) copy.setText(today);
}

}  // namespace

void runYearRule(EntryDialogModel& dialog, const Clock& clock) {
  TextBox& year = dialog.textBox(u"YY");
  TextBox& copy = dialog.textBox(u"YY1");
  const double value = numericValue(year.text());
  if (value > kLastYear)
    year.setText(QString());
  else
    copy.setText(plainNumber(value));
  if (numericValue(year.text()) == 0) copy.setText(todayYear(clock));
}

void runMonthRule(EntryDialogModel& dialog, const Clock& clock) {
  holdDatePart(dialog.textBox(u"MM"), dialog.textBox(u"MM1"), kLastMonth, todayMonth(clock));
}

void runDayRule(EntryDialogModel& dialog, const Clock& clock) {
  holdDatePart(dialog.textBox(u"DD"), dialog.textBox(u"DD1"), kLastDay, todayDay(clock));
}

void attachFieldRules(EntryDialogModel& dialog, const Clock& clock) {
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    EntrySlot& s = dialog.slot(k);
    for (TextBox* hour : {&s.startHour, &s.endHour}) hour->onChange([hour] { holdHour(*hour); });
    for (TextBox* minute : {&s.startMinute, &s.endMinute})
      minute->onChange([minute] { holdMinute(*minute); });
  }
  EntryDialogModel* d = &dialog;
  const Clock* c = &clock;
  dialog.textBox(u"YY").onChange([d, c] { runYearRule(*d, *c); });
  dialog.textBox(u"MM").onChange([d, c] { runMonthRule(*d, *c); });
  dialog.textBox(u"DD").onChange([d, c] { runDayRule(*d, *c); });
}

void clearName(EntrySlot& slot) { slot.name.setText(blank()); }

void clearStartRow(EntrySlot& slot) {
  slot.startText.setText(blank());
  slot.startHour.setText(blank());
  slot.startMinute.setText(QString());
}

void clearEndRow(EntrySlot& slot) {
  slot.endText.setText(blank());
  slot.endHour.setText(blank());
  slot.endMinute.setText(QString());
}

}  // namespace vemra
